#pragma once
#include "state/design_state.h"
#include "console/console.h"

namespace zelt {

// Opens the graphics screen and draws the stage chosen by `state`.
void drawSchematic(Console& console, const DesignState& state);

}  // namespace zelt
