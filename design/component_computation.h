#pragma once
#include <filesystem>

#include "app/design_state.h"
#include "console/console.h"

namespace zelt {

// Ideal resistor values and the output limit for the chosen op-amp part,
// then rounding to the table of the chosen tolerance found in `tableDir`.
void computeComponents(Console& console, DesignState& state, const std::filesystem::path& tableDir);

}  // namespace zelt
