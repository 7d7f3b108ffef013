// The program's entry: arguments, the terminal host, and the exit status on
// every way out (the terminal is put back before any of them).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include "app/main_program.h"
#include "host/table_directory.h"
#include "host/terminal_host.h"
#include "host/terminal_signals.h"

namespace {

constexpr const char* kUsage =
    "usage: zelt [--help | --version] [--graphics=sixel|kitty|cells]\n"
    "Designs a direct-coupled non-inverting op-amp stage, interactively,\n"
    "in a terminal of at least 80 x 25.\n"
    "The result shows as sixel or kitty pictures where the terminal says it\n"
    "can show them, else as text cells; --graphics=KIND or ZELT_GRAPHICS=KIND\n"
    "chooses instead.\n";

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
  zelt::installCrashHandlers();
  try {
    zelt::TerminalHost host(STDIN_FILENO, STDOUT_FILENO,
                            zelt::colorModeFromEnv(std::getenv("COLORTERM")), graphics);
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

}  // namespace

int main(int argc, char** argv) {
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
  if (argc > 1) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("zelt: needs an interactive terminal\n", stderr);
    return 2;
  }
  return runOnTerminal(graphics);
}
