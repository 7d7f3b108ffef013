#pragma once
#include "console/console.h"
#include "state/design_state.h"

namespace zelt {

// Opens the graphics screen and draws the stage chosen by `state`: frame,
// background, the panel box for the results, the circuit and its labels.
void drawSchematic(Console& console, const DesignState& state);

}  // namespace zelt
