#pragma once
// The Console on a real terminal: shows the screen model by difference,
// decodes the keyboard, and waits on the keyboard and on signals together.
// Output never blocks: a terminal that reads nothing is waited for together
// with the signals, so a terminating signal still ends the program.
// At start it asks the terminal what it can show (what is worth asking of
// it); the answers come in with the keys while the program runs, and the
// graphics screen, the first screen that needs them, waits for them at most
// briefly, once.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/polling/polling_host.h"
#include "host/terminal/graphics_choice.h"
#include "host/terminal/graphics_output.h"
#include "host/terminal/terminal_capabilities.h"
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

class TerminalHost : public PollingHost {
 public:
  // An idle key poll waits this long for input before it answers empty.
  static constexpr int kIdlePollMs = 50;

  // `caps`: what terminfo and the environment said of the terminal, which
  // must address the cursor; `graphics`: the user's choice of how to show
  // the graphics screen.
  TerminalHost(int inFd, int outFd, const TerminalCapabilities& caps, ColorMode colors,
               GraphicsOutputMaker makeOutput, std::optional<GraphicsKind> graphics = std::nullopt);

  // Bells rung between two presents sound once, with the next.
  void bell() override { bellRung_ = true; }
  void present(const Console& console) override;
  // Saves the screen in the current directory; the window title says how it
  // went until the next screen gives the program's own title back.
  void snapshot(const Console& console) override;

 private:
  using Clock = std::chrono::steady_clock;

  void prepare(const Console& console, KeyQueue& keys) override;
  // Waits up to `timeoutMs` (-1: without limit) for input or a signal and
  // queues the keys that came; while the size notice is up, Ctrl+C alone.
  void pump(KeyQueue& keys, int timeoutMs) override;
  // Takes the signals waiting in the pipe: a terminating one ends the
  // program at once, the others wait in pending_ for handleSignals().
  void takeSignals();
  // The waiting signals, from the input loop only, never while a frame is
  // being written.
  void handleSignals();
  void readInput(bool hungUp);
  void hold(const std::vector<Key>& keys);
  // Ctrl+Z: the terminal put back and the process stopped, as the terminal
  // driver would do it; SIGCONT sets it up again.
  void suspend();
  // The stop itself, with the terminal's settings again once continued but
  // nothing written; false where no shell would continue the process.
  bool stop(int restoreWaitMs);
  // After a stop in the middle of a write: the screen set up again, before
  // anything else is written.
  void reenterIfDue();
  void takeAnswers(const std::vector<TerminalAnswer>& answers);
  // Before the first graphics screen: the terminal's answers, or the end of
  // the wait for them, then the way of showing it.
  void settleGraphics(KeyQueue& keys);
  void chooseGraphicsOutput();
  PixelSize cellSize() const;
  // Everything, waiting for the terminal to take it; a terminating signal
  // meanwhile ends the program (SignalExit), a stop drops the rest until
  // the screen is set up again, a terminal gone drops the rest.
  void write(std::string_view bytes);

  int in_;
  std::string setUp_;   // the terminal's set-up, written before the first output
  SignalPipe signals_;  // before the mode, so no signal finds it half set up
  TerminalMode mode_;
  int out_;  // the mode's, never blocking
  std::vector<int> pending_;
  TerminalInput input_;
  TerminalProbe probe_;
  Clock::time_point probeSent_;
  Clock::time_point lastExchange_;  // the last query sent or answer come
  bool bellRung_ = false;
  std::optional<GraphicsKind> chosen_;  // the user's choice, then the one made
  bool graphicsChosen_ = false;
  TerminalRenderer renderer_;
  GraphicsOutputMaker makeOutput_;
  std::unique_ptr<GraphicsOutput> graphics_;
  bool graphicsShown_ = false;  // what the last present showed
  TermSize size_;
  TermSize askedFor_{};
  bool sizeRequested_ = false;
  bool noticeUp_ = false;      // the last present showed the size notice
  bool titleChanged_ = false;  // a snapshot's message is in the title
  bool ownContinue_ = false;   // the coming SIGCONT ends our own suspend
  bool reentryDue_ = false;    // stopped while writing: the screen to set up again
  std::vector<Key> held_;      // keys read, for the queue
  Clock::time_point lastInput_{};
};

}  // namespace zelt
