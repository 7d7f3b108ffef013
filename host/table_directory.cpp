#include "host/table_directory.h"

#include <system_error>

namespace zelt {

std::filesystem::path findTableDirectory(const std::filesystem::path& executable) {
  const auto dir = executable.parent_path();
  const std::filesystem::path candidates[] = {dir / ".." / "data", dir / ".." / "share" / "zelt"};
  for (const auto& c : candidates) {
    std::error_code ec;
    if (std::filesystem::is_directory(c, ec)) return c.lexically_normal();
  }
  return candidates[0].lexically_normal();
}

std::filesystem::path findTableDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::current_path() / "zelt";
  return findTableDirectory(exe);
}

}  // namespace zelt
