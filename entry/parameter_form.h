#pragma once
#include "state/design_state.h"
#include "console/console.h"

namespace zelt {

// The entry form: four questions with their checks; fills the entries of
// `state` and chooses the op-amp part, or sets returnToMenu on M.
void runParameterForm(Console& console, DesignState& state);

}  // namespace zelt
