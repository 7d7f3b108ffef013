#include "host/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "host/terminal/terminal_mode.h"

namespace zelt {
namespace {

// Those whose default would end the process, beside the crashes: each puts
// the terminal back first.
constexpr int kTerminating[] = {
    SIGINT,    SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGSYS,  SIGTRAP,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kResumed[] = {SIGWINCH, SIGCONT, SIGTSTP};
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

// From /proc/PID/stat: "pid (name) state ppid ..."; 0 when unknown.
pid_t parentOf(pid_t pid) {
  char path[40];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  std::FILE* f = std::fopen(path, "re");
  if (!f) return 0;
  char buf[512];
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  const char* close = std::strrchr(buf, ')');
  char state = 0;
  int ppid = 0;
  if (!close || std::sscanf(close + 1, " %c %d", &state, &ppid) != 2) return 0;
  return static_cast<pid_t>(ppid);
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
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
  readFd_ = fds[0];
  writeFd = fds[1];
  for (int s : kTerminating) handle(s, onSignal);
  for (int s : kResumed) handle(s, onSignal);
}

SignalPipe::~SignalPipe() {
  for (int s : kTerminating) std::signal(s, SIG_DFL);
  for (int s : kResumed) std::signal(s, SIG_DFL);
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
  std::set_terminate(onTerminate);
}

bool canStopProcessGroup() {
  // A shell with job control runs the job (a script, say, and this process
  // in it) in a group of its own, in its session; a group without such a
  // parent is orphaned.
  const pid_t group = getpgrp(), session = getsid(0);
  pid_t parent = getppid();
  for (int depth = 0; depth < 64 && parent > 1; ++depth) {
    if (getpgid(parent) != group) return getsid(parent) == session;
    parent = parentOf(parent);
  }
  return false;
}

void stopProcessGroup() {
  std::signal(SIGTSTP, SIG_DFL);
  ::kill(0, SIGTSTP);
  // Continued.
  handle(SIGTSTP, onSignal);
}

bool isTerminatingSignal(int signo) {
  for (int s : kTerminating)
    if (s == signo) return true;
  return false;
}

}  // namespace zelt
