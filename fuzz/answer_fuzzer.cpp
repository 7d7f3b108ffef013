// The answer rules of the line entry on any line: an unquoted answer is
// refused exactly when the line holds a comma, any answer is a piece of its
// line without the marks around it, and quoting gives back any text that
// holds no quote of its own.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/answer.h"
#include "fuzz/require.h"

namespace {

bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const auto answer = zelt::takeAnswer(line);

  std::size_t start = 0;
  while (start < line.size() && isLeadingBlank(line[start])) ++start;
  const bool quoted = start < line.size() && line[start] == '"';
  if (quoted) {
    const std::size_t close = line.find('"', start + 1);
    const bool onlyBlanksAfter =
        close == std::string::npos || line.find_first_not_of(' ', close + 1) == std::string::npos;
    ZELT_REQUIRE(answer.has_value() == onlyBlanksAfter);
    if (answer) {
      ZELT_REQUIRE(answer->find('"') == std::string::npos);
      ZELT_REQUIRE(line.compare(start + 1, answer->size(), *answer) == 0);
    }
  } else {
    ZELT_REQUIRE(answer.has_value() == (line.find(',') == std::string::npos));
    if (answer) {
      ZELT_REQUIRE(line.compare(start, answer->size(), *answer) == 0);
      ZELT_REQUIRE(answer->empty() || answer->back() != ' ');
      ZELT_REQUIRE(line.find_first_not_of(' ', start + answer->size()) == std::string::npos);
      ZELT_REQUIRE(zelt::takeAnswer(*answer) == answer);  // nothing left to take off
    }
  }

  std::string inner = line;
  std::erase(inner, '"');
  ZELT_REQUIRE(zelt::takeAnswer(" \t\"" + inner + "\"  ") == inner);
  ZELT_REQUIRE(zelt::takeAnswer("\"" + inner) == inner);
  return 0;
}
