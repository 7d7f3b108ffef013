#include "console/answer.h"

namespace zelt {

std::optional<std::string> takeAnswer(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\n')) ++i;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return std::string(line.substr(i + 1));
    for (std::size_t k = close + 1; k < line.size(); ++k)
      if (line[k] != ' ') return std::nullopt;
    return std::string(line.substr(i + 1, close - i - 1));
  }
  const std::size_t comma = line.find(',', i);
  if (comma != std::string_view::npos) return std::nullopt;
  std::size_t end = line.size();
  while (end > i && line[end - 1] == ' ') --end;
  return std::string(line.substr(i, end - i));
}

}  // namespace zelt
