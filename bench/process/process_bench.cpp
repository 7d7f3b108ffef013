// Whole-process figures of the real program through a pseudo-terminal:
//   startup RUNS ZELT...  time from fork to the title screen drawn, beside a
//                         one-line printf (the floor) and dialog --msgbox,
//                         interleaved so that all see the same machine;
//   session ZELT          bytes written per screen and per echoed key, CPU
//                         while idle, peak memory after a design pass;
//   hostile ZELT          a design pass on a terminal claiming cell sizes
//                         from real to absurd: time to the result's picture,
//                         its bytes, peak memory; then megabytes of an
//                         answer that never ends, at a line entry.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pty_process.h"

namespace zelt::bench {
namespace {

constexpr int kRows = 30, kCols = 80;
constexpr const char* kTitleEnd = "Press <ENTER> to continue.";
constexpr Millis kLimit{5000};
constexpr Millis kQuiet{100};

struct Program {
  std::string name;
  std::vector<std::string> argv;
  std::vector<double> ms;
  // At the moment the text was seen: CPU used and minor page faults (the
  // fork's included), steadier than the time on a busy machine.
  std::vector<double> cpuMs, faults;
};

double millisSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

int startup(int runs, const std::vector<std::string>& zelts) {
  std::vector<Program> programs = {
      {"printf (floor)", {"/usr/bin/printf", std::string(kTitleEnd) + "\\n"}, {}, {}, {}}};
  if (access("/usr/bin/dialog", X_OK) == 0)
    programs.push_back(
        {"dialog --msgbox", {"/usr/bin/dialog", "--msgbox", kTitleEnd, "5", "40"}, {}, {}, {}});
  for (const auto& z : zelts) programs.push_back({z, {z}, {}, {}, {}});

  constexpr int kWarmup = 10;
  for (int round = 0; round < kWarmup + runs; ++round) {
    // A different order each round, so no program always follows another.
    for (std::size_t i = 0; i < programs.size(); ++i) {
      Program& p = programs[(i + static_cast<std::size_t>(round)) % programs.size()];
      PtyProcess run(p.argv, kRows, kCols);
      const auto seen = run.readUntil(kTitleEnd, kLimit);
      if (!seen) throw std::runtime_error(p.name + " never showed its text");
      if (round < kWarmup) continue;
      p.ms.push_back(millisSince(run.started(), *seen));
      p.cpuMs.push_back(std::chrono::duration<double, std::milli>(run.cpuTime()).count());
      p.faults.push_back(static_cast<double>(run.minorFaults()));
    }
  }
  double loads[3] = {};
  if (getloadavg(loads, 3) < 1) loads[0] = -1;
  std::printf("%-40s %8s %8s %8s %8s %8s %7s  (ms, %d runs each, load %.1f)\n", "start to text drawn",
              "median", "p10", "p90", "min", "CPU", "faults", runs, loads[0]);
  for (const auto& p : programs)
    std::printf("%-40s %8.3f %8.3f %8.3f %8.3f %8.3f %7.0f\n", p.name.c_str(), percentile(p.ms, 0.5),
                percentile(p.ms, 0.1), percentile(p.ms, 0.9), percentile(p.ms, 0.0), percentile(p.cpuMs, 0.5),
                percentile(p.faults, 0.5));
  return 0;
}

// One step of the session: keys sent, then the output until `text` shows
// and the program falls quiet; the bytes it wrote.
std::size_t step(PtyProcess& z, std::string_view keys, std::string_view text) {
  z.take();
  z.send(keys);
  if (!text.empty() && !z.readUntil(text, kLimit))
    throw std::runtime_error("never saw: " + std::string(text));
  z.readUntilQuiet(kQuiet);
  return z.take().size();
}

// CPU used while the program waits for three seconds, and what it wrote.
void idle(PtyProcess& z, const char* where) {
  z.take();
  const auto before = z.cpuTime();
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(3));
  z.readUntilQuiet(Millis{1});
  const auto used = z.cpuTime() - before;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpuMs = std::chrono::duration<double, std::milli>(used).count();
  std::printf("%-40s %8.3f ms CPU in %.1f s (%.3f %%), %zu bytes written\n", where, cpuMs, wall,
              cpuMs / (wall * 10), z.take().size());
}

int session(const std::string& zelt) {
  PtyProcess z({zelt}, kRows, kCols);
  const std::size_t title = step(z, "", kTitleEnd);
  std::printf("%-40s %8zu bytes (terminal set-up included)\n", "title screen", title);
  std::printf("%-40s %8zu bytes\n", "main menu",
              step(z, "\r", "Make a selection from the MAIN MENU then <ENTER>."));
  std::printf("%-40s %8zu bytes\n", "one key echoed at a line entry", step(z, "1", ""));
  idle(z, "idle at a line entry");
  step(z, "\r", "Vcc (positive rail in volts)=");
  step(z, "15\r", "Maximum magnitude");
  step(z, "1\r", "Desired Gain=");
  step(z, "20\r", "Continue Y/N");
  idle(z, "idle at the clip question");
  step(z, "n", "Desired Gain=");
  step(z, "10\r", "Resistor tolerance");
  std::printf("%-40s %8zu bytes\n", "graphics screen (result panel)",
              step(z, "10\r", "Press <ENTER> to return to the MAIN MENU."));
  std::printf("%-40s %8zu bytes\n", "one key echoed on the graphics screen", step(z, "x", ""));
  std::printf("%-40s %8ld kB\n", "peak memory (VmHWM) after a design pass", z.peakMemoryKb());
  step(z, "\x7f\r", "Make a selection from the MAIN MENU then <ENTER>.");
  z.send("3\r");
  const int status = z.waitForExit(kLimit);
  if (status != 0) throw std::runtime_error("exit status " + std::to_string(status));
  return 0;
}

// From the menu to the tolerance question of a design pass.
void toTolerance(PtyProcess& z) {
  step(z, "1\r", "Vcc (positive rail in volts)=");
  step(z, "15\r", "Maximum magnitude");
  step(z, "1\r", "Desired Gain=");
  step(z, "10\r", "Resistor tolerance");
}

void endProgram(PtyProcess& z) {
  step(z, "\r", "Make a selection from the MAIN MENU then <ENTER>.");
  z.send("3\r");
  if (const int status = z.waitForExit(kLimit); status != 0)
    throw std::runtime_error("exit status " + std::to_string(status));
}

int hostile(const std::string& zelt) {
  setenv("ZELT_GRAPHICS", "sixel", 1);
  std::printf("%-34s %10s %12s %10s\n", "cell claimed (height;width)", "result ms", "bytes", "VmHWM kB");
  for (const char* claim : {"16;8", "20;10", "32;16", "144;96", "145;97", "2000;1000", "20000;10000",
                            "99999999999999;99999999999999"}) {
    PtyProcess z({zelt}, kRows, kCols);
    step(z, "", kTitleEnd);
    // The answers of a sixel terminal with that cell.
    z.send(std::string("\x1b[6;") + claim + "t\x1b[?62;4c");
    step(z, "\r", "Make a selection from the MAIN MENU then <ENTER>.");
    toTolerance(z);
    z.take();
    const auto sent = Clock::now();
    z.send("10\r");
    // The picture's end: its terminator, then the cursor put back.
    const auto drawn = z.readUntil(
        "\x1b\\\x1b"
        "8",
        kLimit);
    if (!drawn) throw std::runtime_error(std::string("no picture for the cell ") + claim);
    z.readUntilQuiet(kQuiet);
    std::printf("%-34s %10.1f %12zu %10ld\n", claim, millisSince(sent, *drawn), z.take().size(),
                z.peakMemoryKb());
    endProgram(z);
  }

  // Megabytes of a kitty answer with no terminator, at the menu's entry.
  PtyProcess z({zelt}, kRows, kCols);
  step(z, "", kTitleEnd);
  z.send("\x1b[?62;4c");
  step(z, "\r", "Make a selection from the MAIN MENU then <ENTER>.");
  z.take();
  const auto sent = Clock::now();
  // The program's output is read while the answer goes in, as a terminal would.
  std::atomic<bool> written = false;
  std::thread writer([&] {
    z.send("\x1b_G" + std::string(8 << 20, 'A'));
    written = true;
  });
  while (!written) z.readUntilQuiet(Millis{1});
  writer.join();
  z.readUntilQuiet(Millis{1500});
  const std::string back = z.take();
  const double ms = millisSince(sent, Clock::now()) - 1500;
  std::printf("%-34s %10.1f ms, %zu bytes written back, %zd bells, VmHWM %ld kB\n",
              "8 MB answer without its end", ms, back.size(), std::count(back.begin(), back.end(), '\a'),
              z.peakMemoryKb());
  z.send("3\r");
  if (const int status = z.waitForExit(kLimit); status != 0)
    throw std::runtime_error("exit status " + std::to_string(status));
  return 0;
}

int usage() {
  std::fputs("usage: zelt_process_bench startup RUNS ZELT... | session ZELT | hostile ZELT\n", stderr);
  return 2;
}

}  // namespace
}  // namespace zelt::bench

int main(int argc, char** argv) {
  using namespace zelt::bench;
  // Every program gets the same terminal description and locale.
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  try {
    if (argc >= 4 && std::strcmp(argv[1], "startup") == 0)
      return startup(std::atoi(argv[2]), std::vector<std::string>(argv + 3, argv + argc));
    if (argc == 3 && std::strcmp(argv[1], "session") == 0) return session(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "hostile") == 0) return hostile(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelt_process_bench: %s\n", e.what());
    return 1;
  }
  return usage();
}
