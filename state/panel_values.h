#pragma once
// The result panel's values as it prints them: each resistor scaled to K or
// M, the input in millivolts below 1 V, and the texts of rows 19 to 26. Pure,
// so that the panel and the command-line report show the same figures.
#include <string>
#include <string_view>
#include <vector>

#include "state/design_state.h"

namespace zelt {

// The number printed (and stored back) for a resistor, and its letter:
// "K", "M" or none.
struct ScaledResistance {
  float value = 0;
  std::string_view letter;
};
ScaledResistance scaleResistance(float ohms);

// The number printed (and stored back) for the input, and whether it is in
// millivolts.
struct ScaledInput {
  float value = 0;
  bool millivolts = false;
};
ScaledInput scaleInput(float volts);

// One panel row: the label at column 3 and the value text from its column,
// in code page 437, each number with its trailing blank.
struct PanelRow {
  int row = 0;
  std::string label;
  int valueColumn = 0;
  std::string value;
};

// The rows for a design as computed (r1, r2, r3 in ohms, inputMax in volts).
// The output row is left out for a selection other than 1 or 2.
std::vector<PanelRow> panelRows(const DesignState& state);

// What the panel stores back: r1, r2, r3 as printed, inputMax in millivolts
// when it is shown so.
void storePanelValues(DesignState& state);

}  // namespace zelt
