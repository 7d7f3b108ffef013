#include "host/terminal/terminal_size.h"

#include <sys/ioctl.h>

namespace zelt {

TermSize queryTerminalSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_row, ws.ws_col};
}

PixelSize queryWindowPixels(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_xpixel, ws.ws_ypixel};
}

std::string resizeRequest(TermSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.cols) + "t";
}

}  // namespace zelt
