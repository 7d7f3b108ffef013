#include "app/spice_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "report/spice_netlist.h"

namespace zelt {
namespace {

bool writeAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> writeSpiceFile(const DesignReport& report, const std::string& file,
                                          std::ostream& standardOutput) {
  const std::string text = spiceNetlist(report);
  if (file == "-") {
    standardOutput << text << std::flush;
    if (!standardOutput) return std::string("cannot write to standard output");
    return std::nullopt;
  }
  // Beside the file, so that the rename stays within one file system.
  const std::string temporary = file + ".zelt-" + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return std::string(std::strerror(errno));
  int error = writeAll(fd, text) ? 0 : (errno != 0 ? errno : EIO);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error == 0) return std::nullopt;
  ::unlink(temporary.c_str());
  return std::string(std::strerror(error));
}

std::string spiceFileLine(const std::string& file) {
  return "SPICE netlist          " + file + "\n";
}

}  // namespace zelt
