#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

#include "console/console.h"
#include "console/cp437_font.h"
#include "host/image/snapshot.h"
#include "host/terminal/probe_choice.h"
#include "host/terminal/terminal_charset.h"
#include "host/terminal/terminal_size.h"

namespace zelt {
namespace {

// The window title while the program runs; the user's comes back at exit.
constexpr std::string_view kTitle = "\x1b]2;ZELT\x07";

bool isSuspendKey(const Key& k) { return k.name == KeyName::Char && k.code == 0x1A; }

// A terminal that takes no output is not waited for long before a stop.
constexpr int kBlockedRestoreWaitMs = 50;

}  // namespace

TerminalHost::TerminalHost(int inFd, int outFd, const TerminalCapabilities& caps, ColorMode colors,
                           GraphicsOutputMaker makeOutput, std::optional<GraphicsKind> graphics)
    : PollingHost(kIdlePollMs),
      in_(inFd),
      mode_(inFd, outFd),
      out_(mode_.outFd()),
      chosen_(graphics),
      renderer_(colors, terminalGlyphs(localeIsUtf8(), caps.linuxConsole), caps.backColourErase),
      makeOutput_(std::move(makeOutput)),
      graphics_(makeOutput_(GraphicsKind::Cells, {})),
      size_(queryTerminalSize(outFd)) {
  // Asked before the first screen, which clears whatever a terminal that
  // does not know a query might have shown of it; the title after them,
  // over any a terminal made of one. All three go out with the first
  // screen, in one write.
  const ProbeQueries which = probeQueriesFor(caps, graphics, colors);
  setUp_ = TerminalMode::enterSequence();
  setUp_ += TerminalProbe::queries(which);
  setUp_ += kTitle;
  probe_.queriesSent(which);
  probeSent_ = lastExchange_ = Clock::now();
}

void TerminalHost::snapshot(const Console& console) {
  const SnapshotResult result = saveSnapshotHere(console, cp437Font());
  // The title is our own text, set as it stands.
  write("\x1b]2;" + result.title + "\x07");
  titleChanged_ = true;
}

void TerminalHost::prepare(const Console& console, KeyQueue& keys) {
  if (console.graphics()) settleGraphics(keys);
}

void TerminalHost::present(const Console& console) {
  reenterIfDue();
  if (bellRung_) write("\a");
  bellRung_ = false;
  const TermSize need{console.screen().rows(), kColumns};
  // A terminal that does not tell its size is taken to be large enough.
  if (size_ == TermSize{} || fitsIn(need, size_)) {
    noticeUp_ = false;
    const TermSize size = size_ == TermSize{} ? need : size_;
    const GraphicsScreen* graphics = console.graphics();
    if (graphics && !graphicsChosen_) chooseGraphicsOutput();
    if (graphics && !graphicsShown_) graphics_->invalidate();
    std::string out;
    if (!graphics && graphicsShown_) out = graphics_->leave();
    graphicsShown_ = graphics != nullptr;
    out += graphics ? graphics_->render({*graphics, console.screen(), size}, renderer_)
                    : renderer_.render(console.screen(), size);
    // The next screen after a snapshot gives the title back.
    if (titleChanged_ && !out.empty()) {
      out += kTitle;
      titleChanged_ = false;
    }
    write(out);
    return;
  }
  noticeUp_ = true;
  if (!sizeRequested_ || !(askedFor_ == need)) {
    // Ask once per needed size; give the first size back at exit.
    if (!sizeRequested_) mode_.restoreSizeAtExit(size_);
    sizeRequested_ = true;
    askedFor_ = need;
    write(resizeRequest({std::max(need.rows, size_.rows), std::max(need.cols, size_.cols)}));
  }
  // The notice replaces whatever was shown, pictures too.
  if (graphicsShown_) write(graphics_->leave());
  graphicsShown_ = false;
  write(renderer_.renderNotice(need, size_));
}

void TerminalHost::settleGraphics(KeyQueue& keys) {
  if (graphicsChosen_) return;
  for (;;) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - probeSent_).count();
    if (probe_.answered() || waited >= TerminalProbe::kWaitMs) break;
    pump(keys, static_cast<int>(TerminalProbe::kWaitMs - waited));
  }
  chooseGraphicsOutput();
}

PixelSize TerminalHost::cellSize() const {
  return cellSizeFrom(probe_.features(), size_, queryWindowPixels(out_));
}

void TerminalHost::chooseGraphicsOutput() {
  graphicsChosen_ = true;
  const PixelSize cell = cellSize();
  if (!chosen_) chosen_ = chooseGraphics(probe_.features(), cell);
  graphics_ = makeOutput_(*chosen_, cell);
}

void TerminalHost::takeAnswers(const std::vector<TerminalAnswer>& answers) {
  if (!answers.empty()) lastExchange_ = Clock::now();
  for (const TerminalAnswer& a : answers) {
    probe_.take(a);
    if (probe_.features().directColour) renderer_.setColorMode(ColorMode::TrueColor);
    // A new cell size after a resize (a font change in the terminal, say).
    if (a.kind == TerminalAnswer::CellPixels) graphics_->setCellSize(cellSize());
  }
  if (const std::string more = probe_.followUp(); !more.empty()) {
    write(more);
    // The graphics screen waits for these answers as for the first ones.
    probeSent_ = lastExchange_ = Clock::now();
  }
}

void TerminalHost::hold(const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    if (isSuspendKey(k)) {
      suspend();
      continue;
    }
    // Keys typed at the size notice were meant for no screen the user saw:
    // dropped, with a bell, but Ctrl+C, which ends the program even there.
    if (noticeUp_ && k.name != KeyName::CtrlC)
      bellRung_ = true;
    else
      held_.push_back(k);
  }
}

void TerminalHost::pump(KeyQueue& keys, int timeoutMs) {
  const auto release = [&] {
    for (const Key& k : held_) keys.push(k);
    held_.clear();
    return !keys.empty();
  };
  if (!pending_.empty()) handleSignals();
  if (release()) return;
  input_.awaitAnswers(probe_.awaiting() && Clock::now() - lastExchange_ <
                                               std::chrono::milliseconds(TerminalProbe::kAnswerLimitMs));
  // A lone Esc or half a sequence resolves once its pause has passed.
  if (auto pause = input_.timeoutMs()) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_).count();
    const int left = static_cast<int>(std::max<long long>(0, *pause - waited));
    if (left == 0) {
      const TerminalInputResult r = input_.expire(static_cast<int>(waited));
      hold(r.keys);
      takeAnswers(r.answers);
      if (release()) return;
    } else {
      timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
    }
  }
  pollfd fds[2] = {{in_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  const int n = ::poll(fds, 2, timeoutMs);
  if (n < 0) return;  // EINTR: a signal, read from the pipe next time
  if (fds[1].revents & POLLIN) {
    takeSignals();
    handleSignals();
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))
    readInput((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0);
  release();
}

void TerminalHost::takeSignals() {
  for (int s : signals_.drain()) {
    if (isTerminatingSignal(s)) throw SignalExit{s};
    // A burst of resizes is one resize.
    if (s == SIGWINCH && !pending_.empty() && pending_.back() == SIGWINCH) continue;
    pending_.push_back(s);
  }
}

void TerminalHost::reenterIfDue() {
  if (!reentryDue_) return;
  // Continued after a stop that came while the terminal took nothing: what
  // was cut short (a picture's string, say) is ended first, as CAN does.
  reentryDue_ = false;
  write("\x18");
  write(TerminalMode::enterSequence());
  write(kTitle);
}

void TerminalHost::handleSignals() {
  if (pending_.empty()) return;
  reenterIfDue();
  // In the order they came; whatever they were, the size is read and the
  // screen drawn anew once, after all of them.
  for (const int s : std::exchange(pending_, {})) {
    if (s == SIGTSTP) suspend();
    // Continued after a stop of someone else's (SIGSTOP): the settings again.
    if (s == SIGCONT && !std::exchange(ownContinue_, false)) mode_.reenter();
  }
  size_ = queryTerminalSize(out_);
  renderer_.invalidate();
  graphics_->invalidate();
  if (graphics_->usesCellSize()) {
    graphics_->setCellSize(cellSize());
    // A terminal that told the cell size tells it again, should it have changed.
    if (probe_.features().cell.width > 0) {
      write(TerminalProbe::cellSizeQuery());
      probe_.cellSizeAsked();
      lastExchange_ = Clock::now();
    }
  }
}

bool TerminalHost::stop(int restoreWaitMs) {
  if (!canStopProcessGroup()) return false;
  restoreTerminalWithin(restoreWaitMs);
  stopProcessGroup();
  // Continued: the shell may have changed the settings meanwhile.
  ownContinue_ = true;
  mode_.reenter();
  renderer_.invalidate();
  graphics_->invalidate();
  graphicsShown_ = false;
  size_ = queryTerminalSize(out_);
  return true;
}

void TerminalHost::suspend() {
  if (!stop(kRestoreWaitMs)) return;
  write(TerminalMode::enterSequence());
  write(kTitle);
}

void TerminalHost::readInput(bool hungUp) {
  char buf[4096];
  ssize_t n;
  do {
    n = ::read(in_, buf, sizeof buf);
  } while (n < 0 && errno == EINTR);
  // Raw reads never block, so nothing to read is no hang-up by itself:
  // another reader may have taken what poll saw.
  if (n == 0 && !hungUp) return;
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
  // End of file on a hung-up line, or an error: the terminal has gone away.
  if (n <= 0) throw SignalExit{SIGHUP};
  lastInput_ = Clock::now();
  const TerminalInputResult r = input_.push(std::string_view(buf, static_cast<std::size_t>(n)));
  hold(r.keys);
  takeAnswers(r.answers);
}

void TerminalHost::write(std::string_view bytes) {
  if (!setUp_.empty()) {
    const std::string first = std::exchange(setUp_, {}) + std::string(bytes);
    write(first);
    return;
  }
  // Stopped in the middle of a frame: nothing more of it, the next present
  // sets the screen up again and draws it in full.
  if (reentryDue_) return;
  while (!bytes.empty()) {
    const ssize_t n = ::write(out_, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return;  // gone; the input side will notice
    // The terminal takes nothing for now: wait for it, or for a signal.
    pollfd fds[2] = {{out_, POLLOUT, 0}, {signals_.fd(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents & POLLIN) {
      takeSignals();
      // A stop does not wait for the terminal either. The other signals wait
      // for the input loop: none of them is handled in the middle of a frame.
      if (const auto tstp = std::find(pending_.begin(), pending_.end(), SIGTSTP); tstp != pending_.end()) {
        pending_.erase(tstp);
        if (stop(kBlockedRestoreWaitMs)) {
          reentryDue_ = true;
          return;
        }
      }
    }
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
  }
}

}  // namespace zelt
