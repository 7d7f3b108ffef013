#include "host/terminal/probe_choice.h"

namespace zelt {

ProbeQueries probeQueriesFor(const TerminalCapabilities& caps, std::optional<GraphicsKind> graphics,
                             ColorMode colours) {
  const bool shown = caps.multiplexer || caps.linuxConsole;
  return {.kittyGraphics = !shown && !graphics,
          // Only pictures are drawn to the cell's pixels.
          .cellSize = graphics != GraphicsKind::Cells,
          .directColour = !shown && colours != ColorMode::TrueColor};
}

}  // namespace zelt
