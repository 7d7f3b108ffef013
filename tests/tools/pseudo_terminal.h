#pragma once
// What the pseudo-terminal tools share: the clock they time with, a
// terminal's size, opening a pseudo-terminal, a child taking its far end as
// the controlling terminal, and filling it with redraws nobody reads.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace zelt::pty {

using Clock = std::chrono::steady_clock;

inline long long msSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

inline void setSize(int fd, int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ioctl(fd, TIOCSWINSZ, &ws);
}

// A pseudo-terminal of that size: the master and the far end's name, or
// none when the system has none to give.
struct Terminal {
  int master = -1;
  std::string slave;
};

inline std::optional<Terminal> openTerminal(int rows, int cols) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return std::nullopt;
  Terminal t{master, ptsname(master)};
  setSize(master, rows, cols);
  return t;
}

// In a child: a session of its own whose controlling terminal is the far
// end; its descriptor (the child ends with 126 when it cannot be opened).
inline int takeTerminal(const std::string& slave) {
  setsid();
  const int fd = open(slave.c_str(), O_RDWR);
  if (fd < 0) _exit(126);
  ioctl(fd, TIOCSCTTY, 0);
  return fd;
}

// Standard input, output and error on the terminal's descriptor, which is
// then closed.
inline void useAsStandardStreams(int fd) {
  dup2(fd, 0);
  dup2(fd, 1);
  dup2(fd, 2);
  if (fd > 2) close(fd);
}

// With nobody reading the master, resizes the terminal between `cols` + 1
// and `cols` columns (each a full redraw of the program) until a byte of
// our own is refused: the terminal takes no more. How many resizes it took,
// and whether it filled up within 2000.
struct Fill {
  int resizes = 0;
  bool full = false;
};

inline Fill fillTerminal(const Terminal& t, int rows, int cols) {
  Fill f;
  const int probe = open(t.slave.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
  for (; f.resizes < 2000 && !f.full; ++f.resizes) {
    setSize(t.master, rows, cols + (f.resizes % 2 ? 0 : 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    f.full = probe >= 0 && write(probe, " ", 1) < 0 && errno == EAGAIN;
  }
  if (probe >= 0) close(probe);
  return f;
}

}  // namespace zelt::pty
