#pragma once
#include "console/console.h"
#include "state/design_state.h"

namespace zelt {

// Prints the title, the design's values in the panel box under the
// schematic and the prompt on the bottom row, then waits for Enter. The
// resistors and a small input are stored back as printed (K, M, mV).
void showResultPanel(Console& console, DesignState& state);

}  // namespace zelt
