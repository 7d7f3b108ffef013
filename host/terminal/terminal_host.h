#pragma once
// The Console on a real terminal: shows the screen model by difference,
// decodes the keyboard, and waits on the keyboard and on signals together.
// At start it asks the terminal what it can show; the answers come in with
// the keys while the program runs, and the graphics screen, the first
// screen that needs them, waits for them at most briefly, once.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "console/console_host.h"
#include "host/terminal/graphics_choice.h"
#include "host/terminal/graphics_output.h"
#include "host/terminal/terminal_input.h"
#include "host/terminal/terminal_mode.h"
#include "host/terminal/terminal_probe.h"
#include "host/terminal/terminal_renderer.h"
#include "host/terminal/terminal_signals.h"

namespace zelt {

// A terminating signal arrived; the entry turns it into exit status 128 + n
// once the terminal is put back.
struct SignalExit {
  int signo = 0;
};

// Makes the way of showing the graphics screen that was chosen; `cell` is
// the terminal's cell in pixels, {0, 0} when unknown.
using GraphicsOutputMaker = std::function<std::unique_ptr<GraphicsOutput>(GraphicsKind kind, PixelSize cell)>;

class TerminalHost : public ConsoleHost {
 public:
  // An idle key poll waits this long for input before it answers empty.
  static constexpr int kIdlePollMs = 50;

  // `graphics`: the user's choice of how to show the graphics screen.
  TerminalHost(int inFd, int outFd, ColorMode colors, GraphicsOutputMaker makeOutput,
               std::optional<GraphicsKind> graphics = std::nullopt);

  void waitForKey(const Console& console, KeyQueue& keys) override;
  void pollInput(const Console& console, KeyQueue& keys) override;
  // Bells rung between two presents sound once, with the next.
  void bell() override { bellRung_ = true; }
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
  void takeAnswers(const std::vector<TerminalAnswer>& answers);
  // Before the first graphics screen: the terminal's answers, or the end of
  // the wait for them, then the way of showing it.
  void settleGraphics(KeyQueue& keys);
  void chooseGraphicsOutput();
  PixelSize cellSize() const;
  void write(std::string_view bytes);

  int in_, out_;
  SignalPipe signals_;  // before the mode, so no signal finds it half set up
  TerminalMode mode_;
  TerminalInput input_;
  TerminalProbe probe_;
  Clock::time_point probeSent_;
  Clock::time_point lastExchange_;  // the last query sent or answer come
  std::optional<GraphicsKind> chosen_;  // the user's choice, then the one made
  bool graphicsChosen_ = false;
  TerminalRenderer renderer_;
  GraphicsOutputMaker makeOutput_;
  std::unique_ptr<GraphicsOutput> graphics_;
  bool graphicsShown_ = false;  // what the last present showed
  TermSize size_;
  TermSize askedFor_{};
  bool sizeRequested_ = false;
  Clock::time_point lastInput_{};
  bool bellRung_ = false;
};

}  // namespace zelt
