#pragma once
// What a host provides to the Console: it presents the screen model and
// delivers keys. It renders lazily, when the program is about to wait.
#include "console/key_queue.h"

namespace zelt {

class Console;

class ConsoleHost {
 public:
  virtual ~ConsoleHost() = default;
  // Presents the console's screen, then blocks until at least one key is queued.
  virtual void waitForKey(const Console& console, KeyQueue& keys) = 0;
  // Moves input that is already waiting into the queue. Never blocks for
  // long: a host may wait a few milliseconds for input to spare the CPU.
  virtual void pollInput(const Console& console, KeyQueue& keys) = 0;
  // Sounds the bell.
  virtual void bell() = 0;
  // Shows the screen now, without waiting: the last frame before the end.
  virtual void present(const Console&) {}
  // F12: keeps a picture of the current screen and tells the user quietly,
  // outside the screen. The program never sees the key.
  virtual void snapshot(const Console&) {}
};

// Thrown by endProgram; the program's entry turns it into the exit status
// after the host has put the terminal back.
struct ProgramExit {
  int status = 0;
};

}  // namespace zelt
