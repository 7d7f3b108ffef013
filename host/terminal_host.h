#pragma once
// The Console on a real terminal: shows the screen model by difference,
// decodes the keyboard, and waits on the keyboard and on signals together.
#include <chrono>
#include <memory>
#include <string_view>

#include "console/console_host.h"
#include "host/graphics_output.h"
#include "host/key_decoder.h"
#include "host/terminal_mode.h"
#include "host/terminal_renderer.h"
#include "host/terminal_signals.h"

namespace zelt {

// A terminating signal arrived; the entry turns it into exit status 128 + n
// once the terminal is put back.
struct SignalExit {
  int signo = 0;
};

class TerminalHost : public ConsoleHost {
 public:
  // An idle key poll waits this long for input before it answers empty.
  static constexpr int kIdlePollMs = 10;

  TerminalHost(int inFd, int outFd, ColorMode colors);

  void waitForKey(const Console& console, KeyQueue& keys) override;
  void pollInput(const Console& console, KeyQueue& keys) override;
  void bell() override { write("\a"); }
  const Font& font() const override;
  void present(const Console& console) override;
  // Saves the screen in the current directory; the window title says how it went.
  void snapshot(const Console& console) override;

 private:
  using Clock = std::chrono::steady_clock;

  // Waits up to `timeoutMs` (-1: without limit) for input or a signal and
  // queues the keys that came.
  void pump(KeyQueue& keys, int timeoutMs);
  void handleSignals();
  void readInput(KeyQueue& keys, bool hungUp);
  void write(std::string_view bytes);

  int in_, out_;
  SignalPipe signals_;  // before the mode, so no signal finds it half set up
  TerminalMode mode_;
  KeyDecoder decoder_;
  TerminalRenderer renderer_;
  std::unique_ptr<GraphicsOutput> graphics_;
  bool graphicsShown_ = false;  // what the last present showed
  TermSize size_;
  TermSize askedFor_{};
  bool sizeRequested_ = false;
  Clock::time_point lastInput_{};
};

}  // namespace zelt
