#include "host/terminal/probe_choice.h"

namespace zelt {

ProbeQueries probeQueriesFor(const TerminalCapabilities& caps, std::optional<GraphicsKind> graphics,
                             ColorMode colours) {
  const bool shown = caps.multiplexer || caps.linuxConsole;
  return {.kittyGraphics = !shown && !graphics, .directColour = !shown && colours != ColorMode::TrueColor};
}

}  // namespace zelt
