#include "app/command_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/shared/file_writes.h"

namespace zelt {

std::optional<std::string> writeWhole(CommandOutput& out, std::string_view bytes) {
  auto error = out.write(bytes);
  if (auto closing = out.close(); !error) error = closing;
  return error;
}

std::optional<std::string> DescriptorOutput::write(std::string_view bytes) {
  if (const int error = writeAll(fd_, bytes)) return std::strerror(error);
  return std::nullopt;
}

std::optional<std::string> DescriptorOutput::close() {
  if (fd_ < 0) return std::nullopt;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return std::strerror(errno);
  return std::nullopt;
}

}  // namespace zelt
