// Runs the program on a pseudo-terminal whose reader stops reading once the
// title screen is up, makes the program write until the terminal takes no
// more (resizes, each a full redraw), then sends a signal and times the end.
//   zelt_stalled_reader PROGRAM SIGNAL-NUMBER
// Prints what it measured; exits 0 when the program ended by itself within
// a second with status 128 + the signal, 1 otherwise, 77 when no
// pseudo-terminal can be had.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/tools/pseudo_terminal.h"

using zelt::pty::Clock;
using zelt::pty::msSince;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zelt_stalled_reader PROGRAM SIGNAL-NUMBER\n", stderr);
    return 2;
  }
  const int signo = std::atoi(argv[2]);
  const auto terminal = zelt::pty::openTerminal(30, 80);
  if (!terminal) {
    std::puts("SKIP: no pseudo-terminal");
    return 77;
  }
  const int master = terminal->master;

  const pid_t pid = fork();
  if (pid == 0) {
    zelt::pty::useAsStandardStreams(zelt::pty::takeTerminal(terminal->slave));
    close(master);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("TMUX");
    unsetenv("STY");
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }

  // Read until the title screen is up.
  std::string seen;
  const auto start = Clock::now();
  while (seen.find("Press <ENTER>") == std::string::npos) {
    if (msSince(start) > 10000) {
      std::puts("FAIL: no title screen");
      kill(pid, SIGKILL);
      return 1;
    }
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[4096];
      const ssize_t n = read(master, buf, sizeof buf);
      if (n > 0) seen.append(buf, static_cast<std::size_t>(n));
    }
  }

  // From here on nobody reads.
  const auto [resizes, full] = zelt::pty::fillTerminal(*terminal, 30, 80);
  // A few more, so the program is surely writing into the full terminal.
  for (int i = 0; i < 10; ++i) {
    zelt::pty::setSize(master, 30, (resizes + i) % 2 ? 80 : 81);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf("terminal full after %d resizes: %s\n", resizes, full ? "yes" : "no");
  if (!full) {
    kill(pid, SIGKILL);
    std::puts("FAIL: the terminal never filled up");
    return 1;
  }

  const auto sent = Clock::now();
  kill(pid, signo);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && msSince(sent) < 5000)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const long long took = msSince(sent);
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::printf("FAIL: signal %d: still running after %lld ms\n", signo, took);
    return 1;
  }
  std::printf("signal %d: ended after %lld ms, ", signo, took);
  if (WIFEXITED(status))
    std::printf("exit status %d\n", WEXITSTATUS(status));
  else
    std::printf("killed by signal %d\n", WTERMSIG(status));
  const bool ok = took <= 1000 && WIFEXITED(status) && WEXITSTATUS(status) == 128 + signo;
  return ok ? 0 : 1;
}
