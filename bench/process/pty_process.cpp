#include "pty_process.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace zelt::bench {
namespace {

int millisLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(0, left));
}

// The fields of /proc/PID/stat from the third (the state) on: the name
// before them may hold blanks and parentheses.
std::vector<std::string> statFields(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) return fields;
  std::istringstream in(line.substr(close + 1));
  for (std::string f; in >> f;) fields.push_back(f);
  return fields;
}

}  // namespace

PtyProcess::PtyProcess(const std::vector<std::string>& argv, int rows, int cols) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  int slave = -1;
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  started_ = Clock::now();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::close(master_);
    if (login_tty(slave) != 0) _exit(126);
    execv(args[0], args.data());
    _exit(127);
  }
  ::close(slave);
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  ::close(master_);
}

bool PtyProcess::readSome(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  const int n = ::poll(&p, 1, timeoutMs);
  if (n <= 0) return n == 0 || errno == EINTR;
  char buf[8192];
  const ssize_t got = ::read(master_, buf, sizeof buf);
  if (got <= 0) return got < 0 && errno == EINTR;  // EIO: the program's end closed the terminal
  output_.append(buf, static_cast<std::size_t>(got));
  return true;
}

std::optional<Clock::time_point> PtyProcess::readUntil(std::string_view text, Millis limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    if (output_.find(text) != std::string::npos) return Clock::now();
    if (Clock::now() >= deadline || !readSome(millisLeft(deadline))) return std::nullopt;
  }
}

void PtyProcess::readUntilQuiet(Millis quiet) {
  for (;;) {
    const std::size_t before = output_.size();
    if (!readSome(static_cast<int>(quiet.count())) || output_.size() == before) return;
  }
}

std::string PtyProcess::take() { return std::exchange(output_, {}); }

void PtyProcess::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error("write to the terminal failed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::chrono::nanoseconds PtyProcess::cpuTime() const {
  // schedstat counts in nanoseconds; stat only in clock ticks.
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  long long ns = 0;
  if (schedstat >> ns) return std::chrono::nanoseconds(ns);
  const std::vector<std::string> fields = statFields(pid_);
  if (fields.size() < 13) return {};
  const long long ticks = std::stoll(fields[11]) + std::stoll(fields[12]);  // utime, stime
  return std::chrono::nanoseconds(ticks * (1000000000LL / sysconf(_SC_CLK_TCK)));
}

long PtyProcess::minorFaults() const {
  const std::vector<std::string> fields = statFields(pid_);
  return fields.size() > 7 ? std::stol(fields[7]) : -1;  // minflt
}

long PtyProcess::peakMemoryKb() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  long kb = -1;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> kb;
      break;
    }
    status.ignore(1 << 20, '\n');
  }
  return kb;
}

int PtyProcess::waitForExit(Millis limit) {
  const auto deadline = Clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (Clock::now() >= deadline) return -1;
    readSome(10);  // keep the terminal drained so the program never blocks on it
  }
}

}  // namespace zelt::bench
