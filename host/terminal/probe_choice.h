#pragma once
// Which start-up queries the terminal host sends. A multiplexer (tmux,
// GNU screen) and the Linux console show the kitty query and the colour
// read-back as text or as a title instead of answering them, and neither
// shows the pictures or the colours those answers would choose; a choice
// already made (the user's graphics, 24-bit colour from COLORTERM) needs
// no answer either, nor does the cell size where only cells are shown.
#include <optional>

#include "host/terminal/graphics_choice.h"
#include "host/terminal/terminal_capabilities.h"
#include "host/terminal/terminal_probe.h"
#include "host/terminal/terminal_style.h"

namespace zelt {

ProbeQueries probeQueriesFor(const TerminalCapabilities& caps, std::optional<GraphicsKind> graphics,
                             ColorMode colours);

}  // namespace zelt
