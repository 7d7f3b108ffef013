#pragma once
#include "state/design_state.h"
#include "console/console.h"

namespace zelt {

// Prints the rounded values under the schematic and waits for Enter.
void showResultPanel(Console& console, DesignState& state);

}  // namespace zelt
