#pragma once
// The terminal as the program needs it: alternate screen, raw input, no
// automatic wrap, bracketed paste, cursor hidden. Everything is put back by
// the destructor, and by restoreTerminalNow() from a signal handler or a
// terminate handler, whichever comes first; restoring twice does nothing.
#include <termios.h>

#include "host/terminal/terminal_renderer.h"

namespace zelt {

class TerminalMode {
 public:
  // Throws std::runtime_error when `inFd` is not a terminal.
  TerminalMode(int inFd, int outFd);
  ~TerminalMode();
  TerminalMode(const TerminalMode&) = delete;
  TerminalMode& operator=(const TerminalMode&) = delete;

  // Sets the terminal up again after the process was stopped and continued.
  void reenter();
  // The size to ask the terminal to return to at exit.
  void restoreSizeAtExit(TermSize size);
};

// Async-signal-safe: only write() and tcsetattr() on saved state.
void restoreTerminalNow() noexcept;

}  // namespace zelt
