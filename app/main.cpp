// The program's entry: arguments, the terminal host, and the exit status on
// every way out (the terminal is put back before any of them). The window
// is a program of its own, zelt-window beside this one, started in its place.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>

#include "app/design_command.h"
#include "app/main_program.h"
#include "tables/table_directory.h"
#include "host/pictures/graphics_outputs.h"
#include "host/terminal/terminal_capabilities.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/terminal_signals.h"

namespace {

constexpr const char* kUsage =
    "usage: zelt [--graphics=sixel|kitty|cells] [--window]\n"
    "       zelt design --supply VOLTS --input VOLTS --gain GAIN [--single]\n"
    "                   [--tolerance 1|5|10] [--allow-clip] [--json] [--png FILE]\n"
    "       zelt --help | --version\n"
    "Designs a direct-coupled non-inverting op-amp stage, interactively,\n"
    "in a terminal of at least 80 x 25, or with design from the command line.\n"
    "  --graphics=MODE  how the result picture is shown in the terminal\n"
    "                   (detected; sixel, kitty or cells overrides it,\n"
    "                   as does the variable ZELT_GRAPHICS=MODE)\n"
    "  --window         a desktop window instead of the terminal\n"
    "  design           the same design without the screens, as a report;\n"
    "                   --single for a single supply (else dual), --tolerance\n"
    "                   picks the table (1 % when left out), --allow-clip\n"
    "                   accepts a gain that clips, --json prints JSON,\n"
    "                   --png FILE writes the result screen as a picture\n"
    "Keys: F12 saves the screen as zelt-YYYYMMDD-HHMMSS.png. See zelt(1).\n";

// Takes --graphics=KIND out of the arguments; false when KIND is unknown.
bool takeGraphicsOption(int& argc, char** argv, std::optional<zelt::GraphicsKind>& kind) {
  constexpr std::string_view kOption = "--graphics=";
  int kept = 1;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with(kOption)) {
      argv[kept++] = argv[i];
      continue;
    }
    kind = zelt::graphicsKindNamed(arg.substr(kOption.size()));
    ok = ok && kind.has_value();
  }
  argc = kept;
  return ok;
}

int runOnTerminal(std::optional<zelt::GraphicsKind> graphics) {
  const zelt::TerminalEnvironment env = zelt::currentTerminalEnvironment();
  const zelt::TerminalCapabilities caps = zelt::readTerminalCapabilities(env);
  if (!caps.addressable) {
    std::fputs(zelt::unaddressableTerminalMessage(env.term).c_str(), stderr);
    return 2;
  }
  zelt::installCrashHandlers();
  try {
    zelt::TerminalHost host(STDIN_FILENO, STDOUT_FILENO, caps,
                            zelt::colorModeFor(caps.colours, std::getenv("COLORTERM")), zelt::makeGraphicsOutput,
                            graphics);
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

// Replaces this process with the window program; returns only when that
// cannot be started. `fromLauncher`: there is no terminal to fall back on.
int startWindow(bool fromLauncher) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string program = (self.parent_path() / "zelt-window").string();
  const char* args[] = {"zelt-window", fromLauncher ? "--from-launcher" : nullptr, nullptr};
  if (!ec) ::execv(program.c_str(), const_cast<char* const*>(args));
  std::fprintf(stderr, "zelt: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 2;
}

bool displayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "design") == 0)
    return zelt::runDesignCommand({argv + 2, argv + argc}, zelt::findTableDirectory(), std::cout,
                                  std::cerr);
  std::optional<zelt::GraphicsKind> graphics;
  if (const char* env = std::getenv("ZELT_GRAPHICS"); env && *env) {
    graphics = zelt::graphicsKindNamed(env);
    if (!graphics) {
      std::fputs("zelt: ZELT_GRAPHICS must be sixel, kitty or cells\n", stderr);
      return 2;
    }
  }
  if (!takeGraphicsOption(argc, argv, graphics)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("zelt %s\n", ZELT_VERSION);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--window") == 0) return startWindow(false);
  if (argc > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    // Started from a launcher: a window where there is a display.
    if (displayPresent()) return startWindow(true);
    std::fputs("zelt: needs an interactive terminal\n", stderr);
    return 2;
  }
  return runOnTerminal(graphics);
}
