#pragma once
#include <filesystem>
#include <string>

#include "state/design_state.h"
#include "console/console.h"
#include "host/record_file.h"

namespace zelt {

// Ideal resistor values and the output limit for the chosen op-amp part,
// then rounding to the table of the chosen tolerance found in `tableDir`.
// `log`, when given, records the table file's opens and reads.
void computeComponents(Console& console, DesignState& state, const std::filesystem::path& tableDir,
                       RecordFileLog* log = nullptr);

// The table file of a tolerance class; anything but exactly 5 or 10 is 1 %.
std::string standardValueTableName(float tolerance);

}  // namespace zelt
