// The program's entry: arguments, the host (a terminal, or a window), and
// the exit status on every way out (the terminal is put back before any).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "app/main_program.h"
#include "host/table_directory.h"
#include "host/terminal_host.h"
#include "host/terminal_signals.h"
#include "host/window_host.h"

namespace {

constexpr const char* kUsage =
    "usage: zelt [--help | --version | --window]\n"
    "Designs a direct-coupled non-inverting op-amp stage, interactively,\n"
    "in a terminal of at least 80 x 25, or in a window of its own.\n";

int runOnTerminal() {
  zelt::installCrashHandlers();
  try {
    zelt::TerminalHost host(STDIN_FILENO, STDOUT_FILENO,
                            zelt::colorModeFromEnv(std::getenv("COLORTERM")));
    zelt::Console console(host);
    zelt::DesignState state;
    zelt::runMainProgram(console, state, zelt::findTableDirectory());
  } catch (const zelt::ProgramExit& e) {
    return e.status;
  } catch (const zelt::SignalExit& e) {
    return 128 + e.signo;
  } catch (const std::exception& e) {
    zelt::restoreTerminalNow();
    std::fprintf(stderr, "zelt: %s\n", e.what());
    return 1;
  } catch (...) {
    zelt::restoreTerminalNow();
    std::fputs("zelt: fatal error\n", stderr);
    return 1;
  }
  return 0;
}

// In a window nothing needs putting back on the way out.
int runInWindow(zelt::WindowHost& host) {
  try {
    zelt::Console console(host);
    zelt::DesignState state;
    zelt::runMainProgram(console, state, zelt::findTableDirectory());
  } catch (const zelt::ProgramExit& e) {
    return e.status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelt: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zelt %s\n", ZELT_VERSION);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--window") == 0) {
    std::string error;
    const auto host = zelt::WindowHost::open(error);
    if (!host) {
      std::fprintf(stderr, "zelt: %s\n", error.c_str());
      return 2;
    }
    return runInWindow(*host);
  }
  if (argc > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    // Started from a launcher: a window where there is a display.
    std::string error;
    if (const auto host = zelt::WindowHost::open(error)) return runInWindow(*host);
    std::fputs("zelt: needs an interactive terminal\n", stderr);
    return 2;
  }
  return runOnTerminal();
}
