#pragma once
// The record layer opens tables only by path; the fuzzers hand it a memfd,
// rewritten for every input and reached through /proc, so nothing touches
// the disk and nothing is left behind when a run stops.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace zelt::fuzz {

inline std::filesystem::path memoryFile(std::string_view bytes) {
  static const int fd = memfd_create("zelt-fuzz-table", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace zelt::fuzz
