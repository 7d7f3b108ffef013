// Plays the terminal for a program on a pseudo-terminal, step by step, as
// a shell with job control would start it: the program in a process group
// of its own, the terminal's foreground, so that it may stop itself.
//   zelt_pty_session [NAME=VALUE...] ROWS COLS PROGRAM [ARG...] -- STEP...
// Steps (TEXT and BYTES take \e, \r, \n, \a, \\ and \xHH):
//   wait:TEXT         read until TEXT has come since the last mark
//   send:BYTES        type BYTES
//   flood:MB          type MB megabytes of letters and Enter, reading all the while
//   size:ROWS:COLS    resize the terminal
//   mark              count and search the output from here
//   bytes:LABEL       print how many bytes came since the mark
//   peak:KB           the program's peak memory must be below KB (not checked
//                     with ZELT_SANITIZED set)
//   fill              stop reading and resize until the terminal takes no more
//   read              read again, until the program has written nothing for 0.3 s
//   kill:SIGNAL:N     send the program the signal N times
//   stopped:MS        the program must stop within MS milliseconds
//   cont              continue it
//   most:N:TEXT       after 0.5 s more, TEXT has come at most N times since the mark
//   outside:OPEN:CLOSE:TEXT  since the mark, TEXT only outside OPEN ... CLOSE (or CAN)
//   exit:STATUS       the program must end with this status
// Prints what it measured; exits 0 when every step held, 1 when one did
// not, 77 when no pseudo-terminal can be had.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/pseudo_terminal.h"

namespace {

using zelt::pty::Clock;
using zelt::pty::msSince;
using zelt::pty::setSize;

std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    if (c == 'e')
      out += '\x1b';
    else if (c == 'r')
      out += '\r';
    else if (c == 'n')
      out += '\n';
    else if (c == 'a')
      out += '\a';
    else if (c == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else
      out += c;
  }
  return out;
}

std::vector<std::string> fields(const std::string& step) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t colon = step.find(':', from);
    // The last field of a step keeps its colons.
    if (colon == std::string::npos || (out.size() == 3)) {
      out.push_back(step.substr(from));
      return out;
    }
    out.push_back(step.substr(from, colon - from));
    from = colon + 1;
  }
}

struct Session {
  zelt::pty::Terminal terminal;
  pid_t leader = 0;  // the shell's part: waits for the program and reports
  pid_t program = 0;
  int reports = -1;  // the leader's reports: "stop", "cont", "exit N"
  std::string out;   // output since the mark
  std::size_t count = 0;
  bool reading = true;
  std::string report;  // unread part of the reports
  std::vector<std::string> events;

  // Reads what the program wrote, waiting up to `ms` for the first of it.
  void pump(int ms) {
    pollfd p[2] = {{reading ? terminal.master : -1, POLLIN, 0}, {reports, POLLIN, 0}};
    if (poll(p, 2, ms) <= 0) return;
    if (p[0].revents & POLLIN) {
      char buf[65536];
      const ssize_t n = read(terminal.master, buf, sizeof buf);
      if (n > 0) {
        count += static_cast<std::size_t>(n);
        out.append(buf, static_cast<std::size_t>(n));
      }
    }
    if (p[1].revents & (POLLIN | POLLHUP)) {
      char buf[256];
      const ssize_t n = read(reports, buf, sizeof buf);
      if (n > 0) report.append(buf, static_cast<std::size_t>(n));
      for (std::size_t nl; (nl = report.find('\n')) != std::string::npos; report.erase(0, nl + 1))
        events.push_back(report.substr(0, nl));
    }
  }
  bool has(const std::string& event) const {
    for (const std::string& e : events)
      if (e == event) return true;
    return false;
  }
  std::string exitEvent() const {
    for (const std::string& e : events)
      if (e.starts_with("exit ")) return e;
    return "";
  }
};

bool fail(const std::string& why) {
  std::printf("FAIL: %s\n", why.c_str());
  return false;
}

long peakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
  return -1;
}

bool runStep(Session& s, const std::string& step) {
  const std::vector<std::string> f = fields(step);
  const std::string& op = f[0];
  const auto arg = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
  // The whole rest of the step, colons and all.
  const std::string rest = step.find(':') == std::string::npos ? "" : step.substr(step.find(':') + 1);
  if (op == "wait") {
    const std::string text = unescape(rest);
    const auto start = Clock::now();
    while (s.out.find(text) == std::string::npos) {
      if (msSince(start) > 15000) return fail("timed out waiting for '" + rest + "'");
      if (!s.exitEvent().empty())
        return fail("the program ended (" + s.exitEvent() + ") before '" + rest + "'");
      s.pump(50);
    }
    return true;
  }
  if (op == "send") {
    const std::string bytes = unescape(rest);
    std::size_t at = 0;
    while (at < bytes.size()) {
      const ssize_t n = write(s.terminal.master, bytes.data() + at, bytes.size() - at);
      if (n > 0) at += static_cast<std::size_t>(n);
      s.pump(n > 0 ? 0 : 10);
    }
    return true;
  }
  if (op == "flood") {
    const long long total = std::atoll(arg(1).c_str()) << 20;
    std::string chunk(4096, 'a');
    for (std::size_t i = 63; i < chunk.size(); i += 64) chunk[i] = '\r';
    long long sent = 0;
    const auto start = Clock::now();
    fcntl(s.terminal.master, F_SETFL, fcntl(s.terminal.master, F_GETFL) | O_NONBLOCK);
    while (sent < total) {
      const ssize_t n = write(s.terminal.master, chunk.data(), chunk.size());
      if (n > 0) sent += n;
      s.pump(n > 0 ? 0 : 5);
      if (!s.exitEvent().empty()) return fail("the program ended while typed at: " + s.exitEvent());
    }
    fcntl(s.terminal.master, F_SETFL, fcntl(s.terminal.master, F_GETFL) & ~O_NONBLOCK);
    std::printf("typed %lld MB in %lld ms\n", total >> 20, msSince(start));
    return true;
  }
  if (op == "size") {
    setSize(s.terminal.master, std::atoi(arg(1).c_str()), std::atoi(arg(2).c_str()));
    return true;
  }
  if (op == "mark") {
    s.out.clear();
    s.count = 0;
    return true;
  }
  if (op == "bytes") {
    std::printf("%s: %zu bytes\n", rest.c_str(), s.count);
    return true;
  }
  if (op == "peak") {
    const long kb = peakKb(s.program), limit = std::atol(arg(1).c_str());
    std::printf("peak memory %ld kB\n", kb);
    if (std::getenv("ZELT_SANITIZED")) return true;
    return kb > 0 && kb < limit ? true
                                : fail("peak memory " + std::to_string(kb) + " kB, not below " + arg(1));
  }
  if (op == "fill") {
    s.reading = false;
    winsize ws{};
    ioctl(s.terminal.master, TIOCGWINSZ, &ws);
    const bool full = zelt::pty::fillTerminal(s.terminal, ws.ws_row, ws.ws_col).full;
    setSize(s.terminal.master, ws.ws_row, ws.ws_col);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return full ? true : fail("the terminal never filled up");
  }
  if (op == "read") {
    s.reading = true;
    for (auto quiet = Clock::now(); msSince(quiet) < 300;) {
      const std::size_t before = s.count;
      s.pump(50);
      if (s.count != before) quiet = Clock::now();
    }
    return true;
  }
  if (op == "kill") {
    const int signo = std::atoi(arg(1).c_str()), times = f.size() > 2 ? std::atoi(arg(2).c_str()) : 1;
    for (int i = 0; i < times; ++i) {
      kill(s.program, signo);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  if (op == "stopped") {
    const auto start = Clock::now();
    const long long limit = std::atoll(arg(1).c_str());
    while (!s.has("stop") && msSince(start) < 3000) s.pump(2);
    const long long took = msSince(start);
    if (!s.has("stop")) return fail("still running 3000 ms after the stop");
    std::printf("stopped after %lld ms\n", took);
    return took <= limit ? true : fail("the stop took " + std::to_string(took) + " ms");
  }
  if (op == "cont") {
    kill(s.program, SIGCONT);
    return true;
  }
  if (op == "most") {
    for (const auto start = Clock::now(); msSince(start) < 500;) s.pump(50);
    const std::string text = unescape(rest.substr(rest.find(':') + 1));
    int n = 0;
    for (std::size_t at = s.out.find(text); at != std::string::npos; at = s.out.find(text, at + 1)) ++n;
    std::printf("'%s' %d times\n", rest.substr(rest.find(':') + 1).c_str(), n);
    return n <= std::atoi(arg(1).c_str()) ? true : fail("more than " + arg(1) + " times");
  }
  if (op == "outside") {
    const std::string open = unescape(arg(1)), close = unescape(arg(2)), text = unescape(arg(3));
    int inside = 0, outside = 0;
    for (std::size_t at = s.out.find(text); at != std::string::npos; at = s.out.find(text, at + 1)) {
      const std::size_t o = s.out.rfind(open, at);
      // CAN ends a string too, as a stop's restore sends it.
      const std::size_t c =
          o == std::string::npos ? std::string::npos : std::min(s.out.find(close, o), s.out.find('\x18', o));
      (o != std::string::npos && c != std::string::npos && c > at ? inside : outside) += 1;
    }
    std::printf("'%s': %d outside, %d inside\n", arg(3).c_str(), outside, inside);
    return inside == 0 ? true : fail("'" + arg(3) + "' written inside a string");
  }
  if (op == "exit") {
    const auto start = Clock::now();
    while (s.exitEvent().empty() && msSince(start) < 5000) s.pump(10);
    const std::string want = "exit " + arg(1);
    std::printf("%s\n", s.exitEvent().empty() ? "still running" : s.exitEvent().c_str());
    return s.exitEvent() == want ? true : fail("expected " + want);
  }
  return fail("unknown step " + step);
}

}  // namespace

int main(int argc, char** argv) {
  int i = 1;
  std::vector<std::string> env;
  for (; i < argc && std::strchr(argv[i], '=') && argv[i][0] != '-'; ++i) env.push_back(argv[i]);
  if (argc - i < 4) {
    std::fputs("usage: zelt_pty_session [NAME=VALUE...] ROWS COLS PROGRAM [ARG...] -- STEP...\n", stderr);
    return 2;
  }
  const int rows = std::atoi(argv[i]), cols = std::atoi(argv[i + 1]);
  std::vector<char*> command;
  for (i += 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i) command.push_back(argv[i]);
  command.push_back(nullptr);
  const int firstStep = i + 1;

  Session s;
  if (auto terminal = zelt::pty::openTerminal(rows, cols)) {
    s.terminal = *terminal;
  } else {
    std::puts("SKIP: no pseudo-terminal");
    return 77;
  }
  int pids[2], reports[2];
  if (pipe(pids) != 0 || pipe(reports) != 0) return 1;

  s.leader = fork();
  if (s.leader == 0) {
    const int fd = zelt::pty::takeTerminal(s.terminal.slave);
    close(s.terminal.master);
    close(pids[0]);
    close(reports[0]);
    const pid_t program = fork();
    if (program == 0) {
      // As a job control shell starts a job: a group of its own, in front.
      setpgid(0, 0);
      std::signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(fd, getpid());
      std::signal(SIGTTOU, SIG_DFL);
      zelt::pty::useAsStandardStreams(fd);
      close(pids[1]);
      close(reports[1]);
      unsetenv("TMUX");
      unsetenv("STY");
      for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
      execv(command[0], command.data());
      _exit(127);
    }
    setpgid(program, program);
    if (write(pids[1], &program, sizeof program) != sizeof program) _exit(1);
    for (;;) {
      int status = 0;
      if (waitpid(program, &status, WUNTRACED | WCONTINUED) < 0) _exit(0);
      std::string line;
      if (WIFSTOPPED(status))
        line = "stop\n";
      else if (WIFCONTINUED(status))
        line = "cont\n";
      else if (WIFEXITED(status))
        line = "exit " + std::to_string(WEXITSTATUS(status)) + "\n";
      else if (WIFSIGNALED(status))
        line = "exit killed by " + std::to_string(WTERMSIG(status)) + "\n";
      if (write(reports[1], line.data(), line.size()) < 0) _exit(1);
      if (WIFEXITED(status) || WIFSIGNALED(status)) _exit(0);
    }
  }
  close(pids[1]);
  close(reports[1]);
  if (read(pids[0], &s.program, sizeof s.program) != sizeof s.program) return fail("no program"), 1;
  s.reports = reports[0];

  bool ok = true;
  for (int k = firstStep; k < argc && ok; ++k) ok = runStep(s, argv[k]);
  if (!ok || s.exitEvent().empty()) {
    kill(s.program, SIGCONT);
    kill(s.program, SIGKILL);
  }
  kill(s.leader, SIGKILL);
  waitpid(s.leader, nullptr, 0);
  return ok ? 0 : 1;
}
