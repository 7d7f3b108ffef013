#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.h"
#include "console/console.h"
#include "design/opamp_parts.h"
#include "state/design_state.h"
#include "tables/record_file.h"

namespace zelt {

// Ideal resistor values and the output limit for the chosen op-amp part,
// from the answers. Pure: no screen, no table.
void computeIdealValues(DesignState& state);

// The ideal values, with the op-amp `part` in the form's one's place when
// one is given (its swing limits the output).
void computeIdealDesign(DesignState& state, const OpAmpPart* part = nullptr);

// The design's own step of the pass: the ideal values, the op-amp `part`
// in the form's one's place when one is given, then the nearest values of
// the table of the chosen tolerance found in `tableDir`. Gives the table,
// still open for a report to read, or why it cannot be used. `log`, when
// given, records the table file's opens and reads.
Result<RecordFile> designComponents(DesignState& state, const std::filesystem::path& tableDir,
                                    const OpAmpPart* part = nullptr, RecordFileLog* log = nullptr);

// The screen step: "COMPUTING VALUES", then designComponents; a table that
// cannot be used is told on the screen (waiting for Enter) and answered
// with its reason, and the pass goes back to the menu.
Result<> computeComponents(Console& console, DesignState& state, const std::filesystem::path& tableDir,
                           RecordFileLog* log = nullptr);

// The tolerance class of a tolerance answer: exactly 5 or 10, anything else 1.
int standardValueClass(float tolerance);

// The table file of that class.
std::string standardValueTableName(float tolerance);

// R2 in parallel with R3, formed as R1's ideal value is formed.
float parallelResistance(float r2, float r3);

// How far below the supply the op-amp part's output stops.
float outputHeadroom(std::string_view opAmpModel);

// outputMax stays when supply − headroom is above it; otherwise (equality
// included) it becomes supply − headroom.
void limitOutput(DesignState& state, float headroom);

}  // namespace zelt
