#include "host/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "host/terminal/terminal_mode.h"

namespace zelt {
namespace {

constexpr int kCaught[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT};
constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile std::sig_atomic_t writeFd = -1;

extern "C" void onSignal(int signo) {
  const int savedErrno = errno;
  const unsigned char b = static_cast<unsigned char>(signo);
  if (writeFd >= 0) {
    const ssize_t n = ::write(writeFd, &b, 1);  // a full pipe already holds enough
    (void)n;
  }
  errno = savedErrno;
}

extern "C" void onCrash(int signo) {
  restoreTerminalNow();
  std::signal(signo, SIG_DFL);
  std::raise(signo);
}

extern "C" void onStop(int) {
  const int savedErrno = errno;
  restoreTerminalNow();
  std::signal(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(SIGTSTP);
  // Continued: SIGCONT tells the loop to set the terminal up again.
  struct sigaction sa {};
  sa.sa_handler = onStop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTSTP, &sa, nullptr);
  errno = savedErrno;
}

void onTerminate() {
  restoreTerminalNow();
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "zelt: fatal error: %s\n", ex.what());
    } catch (...) {
      std::fprintf(stderr, "zelt: fatal error\n");
    }
  }
  std::abort();
}

void handle(int signo, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(signo, &sa, nullptr);
}

}  // namespace

SignalPipe::SignalPipe() {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot create a pipe");
  for (int fd : fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  readFd_ = fds[0];
  writeFd = fds[1];
  for (int s : kCaught) handle(s, onSignal);
}

SignalPipe::~SignalPipe() {
  for (int s : kCaught) std::signal(s, SIG_DFL);
  const int w = writeFd;
  writeFd = -1;
  close(w);
  close(readFd_);
}

std::vector<int> SignalPipe::drain() {
  std::vector<int> out;
  unsigned char buf[64];
  for (;;) {
    const ssize_t n = ::read(readFd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

void installCrashHandlers() {
  for (int s : kCrashes) handle(s, onCrash);
  handle(SIGTSTP, onStop);
  std::set_terminate(onTerminate);
}

bool isTerminatingSignal(int signo) {
  return signo == SIGINT || signo == SIGTERM || signo == SIGHUP || signo == SIGQUIT;
}

}  // namespace zelt
