#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/console.h"
#include "console/cp437_font.h"
#include "host/shared/snapshot.h"
#include "host/terminal/terminal_charset.h"
#include "host/terminal/terminal_size.h"

namespace zelt {

TerminalHost::TerminalHost(int inFd, int outFd, ColorMode colors, GraphicsOutputMaker makeOutput,
                           std::optional<GraphicsKind> graphics)
    : in_(inFd), out_(outFd), mode_(inFd, outFd), chosen_(graphics), renderer_(colors, localeIsUtf8()),
      makeOutput_(std::move(makeOutput)), graphics_(makeOutput_(GraphicsKind::Cells, {})),
      size_(queryTerminalSize(outFd)) {
  // Asked before the first screen, which clears whatever a terminal that
  // does not know a query might have shown of it.
  write(TerminalProbe::queries());
  probe_.queriesSent();
  probeSent_ = lastExchange_ = Clock::now();
}

void TerminalHost::snapshot(const Console& console) {
  const SnapshotResult result = saveSnapshotHere(console, cp437Font());
  // The message is our own text; the title is set with it as it stands.
  write("\x1b]2;" + result.message + "\x07");
}

void TerminalHost::waitForKey(const Console& console, KeyQueue& keys) {
  if (console.graphics()) settleGraphics(keys);
  while (keys.empty()) {
    present(console);
    pump(keys, -1);
  }
}

void TerminalHost::pollInput(const Console& console, KeyQueue& keys) {
  if (console.graphics()) settleGraphics(keys);
  pump(keys, 0);
  if (!keys.empty()) return;
  // A poll loop is waiting for the user, who must see the screen.
  present(console);
  pump(keys, kIdlePollMs);
}

void TerminalHost::present(const Console& console) {
  if (bellRung_) write("\a");
  bellRung_ = false;
  const TermSize need{console.screen().rows(), kColumns};
  // A terminal that does not tell its size is taken to be large enough.
  if (size_ == TermSize{} || fitsIn(need, size_)) {
    const TermSize size = size_ == TermSize{} ? need : size_;
    const GraphicsScreen* graphics = console.graphics();
    if (graphics && !graphicsChosen_) chooseGraphicsOutput();
    if (graphics && !graphicsShown_) graphics_->invalidate();
    if (!graphics && graphicsShown_) write(graphics_->leave());
    graphicsShown_ = graphics != nullptr;
    if (graphics)
      write(graphics_->render({*graphics, console.screen(), size}, renderer_));
    else
      write(renderer_.render(console.screen(), size));
    return;
  }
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
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - probeSent_).count();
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
}

void TerminalHost::pump(KeyQueue& keys, int timeoutMs) {
  input_.awaitAnswers(probe_.awaiting() &&
                      Clock::now() - lastExchange_ < std::chrono::milliseconds(TerminalProbe::kAnswerLimitMs));
  // A lone Esc or half a sequence resolves once its pause has passed.
  if (auto pause = input_.timeoutMs()) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_).count();
    const int left = static_cast<int>(std::max<long long>(0, *pause - waited));
    if (left == 0) {
      const TerminalInputResult r = input_.expire(static_cast<int>(waited));
      for (const Key& k : r.keys) keys.push(k);
      takeAnswers(r.answers);
      if (!keys.empty()) return;
    } else {
      timeoutMs = timeoutMs < 0 ? left : std::min(timeoutMs, left);
    }
  }
  pollfd fds[2] = {{in_, POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
  const int n = ::poll(fds, 2, timeoutMs);
  if (n < 0) return;  // EINTR: a signal, read from the pipe next time
  if (fds[1].revents & POLLIN) handleSignals();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))
    readInput(keys, (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0);
}

void TerminalHost::handleSignals() {
  for (int s : signals_.drain()) {
    if (isTerminatingSignal(s)) throw SignalExit{s};
    if (s == SIGCONT) mode_.reenter();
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
}

void TerminalHost::readInput(KeyQueue& keys, bool hungUp) {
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
  for (const Key& k : r.keys) keys.push(k);
  takeAnswers(r.answers);
}

void TerminalHost::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(out_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd p{out_, POLLOUT, 0};
        ::poll(&p, 1, 100);
        continue;
      }
      return;  // the terminal is gone; the input side will notice
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace zelt
