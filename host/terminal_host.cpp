#include "host/terminal_host.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/console.h"
#include "host/cell_graphics_output.h"
#include "host/cp437_font.h"
#include "host/snapshot.h"
#include "host/terminal_size.h"

namespace zelt {

TerminalHost::TerminalHost(int inFd, int outFd, ColorMode colors)
    : in_(inFd), out_(outFd), mode_(inFd, outFd), renderer_(colors),
      graphics_(std::make_unique<CellGraphicsOutput>()),
      size_(queryTerminalSize(outFd)) {}

const Font& TerminalHost::font() const { return cp437Font(); }

void TerminalHost::snapshot(const Console& console) {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  const SnapshotResult result =
      ec ? SnapshotResult{false, {}, "zelt: snapshot not saved: " + ec.message()}
         : saveSnapshot(console, font(), here, std::time(nullptr));
  // The message is our own text; the title is set with it as it stands.
  write("\x1b]2;" + result.message + "\x07");
}

void TerminalHost::waitForKey(const Console& console, KeyQueue& keys) {
  while (keys.empty()) {
    present(console);
    pump(keys, -1);
  }
}

void TerminalHost::pollInput(const Console& console, KeyQueue& keys) {
  pump(keys, 0);
  if (!keys.empty()) return;
  // A poll loop is waiting for the user, who must see the screen.
  present(console);
  pump(keys, kIdlePollMs);
}

void TerminalHost::present(const Console& console) {
  const TermSize need{console.screen().rows(), kColumns};
  // A terminal that does not tell its size is taken to be large enough.
  if (size_ == TermSize{} || fitsIn(need, size_)) {
    const TermSize size = size_ == TermSize{} ? need : size_;
    const GraphicsScreen* graphics = console.graphics();
    if (graphics && !graphicsShown_) graphics_->invalidate();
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
  write(renderer_.renderNotice(need, size_));
}

void TerminalHost::pump(KeyQueue& keys, int timeoutMs) {
  // A lone Esc or half a sequence resolves once its pause has passed.
  if (auto pause = decoder_.timeoutMs()) {
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastInput_).count();
    const int left = static_cast<int>(std::max<long long>(0, *pause - waited));
    if (left == 0) {
      for (const Key& k : decoder_.expire()) keys.push(k);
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
  for (const Key& k : decoder_.push(std::string_view(buf, static_cast<std::size_t>(n)))) keys.push(k);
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
