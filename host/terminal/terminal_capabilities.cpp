#include "host/terminal/terminal_capabilities.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "base/escaped_text.h"
#include "host/terminal/terminfo_entry.h"

namespace zelt {
namespace {

bool startsWith(const char* s, std::string_view prefix) {
  return s && std::string_view(s).starts_with(prefix);
}

bool set(const char* v) { return v && *v; }

}  // namespace

TerminalEnvironment currentTerminalEnvironment() {
  return {std::getenv("TERM"), std::getenv("TMUX"), std::getenv("STY")};
}

TerminalCapabilities readTerminalCapabilities(const TerminalEnvironment& env) {
  TerminalCapabilities caps;
  caps.multiplexer =
      set(env.tmux) || set(env.sty) || startsWith(env.term, "screen") || startsWith(env.term, "tmux");
  caps.linuxConsole = startsWith(env.term, "linux");
  if (!set(env.term)) return caps;
  const std::optional<TerminfoEntry> entry = findTerminfoEntry(env.term);
  // No entry, or one that ncurses' setupterm refuses (a generic or a
  // hard-copy terminal): taken as xterm-compatible.
  if (!entry || entry->genericType || entry->hardCopy) return caps;
  caps.addressable = entry->cursorAddress;
  caps.colours = entry->colours > 0 ? entry->colours : 0;
  caps.backColourErase = entry->backColourErase;
  return caps;
}

std::string unaddressableTerminalMessage(const char* term) {
  return std::string("zelt: this terminal (TERM=") + escapedText(term ? term : "") +
         ") cannot move the cursor, so the screens cannot be shown in it.\n"
         "Use 'zelt design' for the design as a report on the command line,\n"
         "or 'zelt --window' for the screens in a desktop window.\n";
}

}  // namespace zelt
