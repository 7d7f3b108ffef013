#pragma once
// A program run on a pseudo-terminal of its own, as a terminal would run it:
// its output read back, keys written to it, its CPU time and memory looked up.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt::bench {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

class PtyProcess {
 public:
  // Starts argv[0] (a path) on a terminal of the given size; the clock starts
  // just before the fork.
  PtyProcess(const std::vector<std::string>& argv, int rows, int cols);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  Clock::time_point started() const { return started_; }
  pid_t pid() const { return pid_; }

  // Reads until the output since the last take() holds `text`; the moment it
  // arrived, or nothing when `limit` passed first or the program ended.
  std::optional<Clock::time_point> readUntil(std::string_view text, Millis limit);
  // Reads until the program has written nothing for `quiet`.
  void readUntilQuiet(Millis quiet);
  // The output read since the last take().
  std::string take();

  void send(std::string_view bytes);
  // CPU time used so far, user and system together.
  std::chrono::nanoseconds cpuTime() const;
  // Minor page faults so far, or -1.
  long minorFaults() const;
  // Peak resident memory (VmHWM) in kB, or -1.
  long peakMemoryKb() const;
  // Waits up to `limit` for the end; the exit status, or -1.
  int waitForExit(Millis limit);

 private:
  // One read, waiting up to `timeoutMs`; false at the end of the output.
  bool readSome(int timeoutMs);

  int master_ = -1;
  pid_t pid_ = -1;
  Clock::time_point started_;
  std::string output_;
};

}  // namespace zelt::bench
