#pragma once
// The form's four answers given all at once, as a script or the command line
// gives them: taken, stored and checked in the form's order, with the form's
// refusals, but without a screen and without asking again.
#include <optional>
#include <string>

#include "entry/answer_checks.h"
#include "state/design_state.h"

namespace zelt {

struct GivenAnswers {
  // Each text is a line as typed at its question; the tolerance's empty line
  // stands for the 1 % default.
  std::string supply, input, gain, tolerance;
  bool continueIfClipping = false;  // the clip question answered Y
};

// Fills supplyVoltage, inputMax, opAmpModel, gain and tolerance of `state`
// (selection set by the caller) and gives nothing, or stops at the first
// refusal and gives it. A line that the line entry itself would refuse gives
// "Redo from start"; a clipping gain without continueIfClipping gives the
// clip warning, with no prompt. There is no menu to go back to, so an
// answer beginning with M is read as a number like any other text.
std::optional<Refusal> enterGivenAnswers(DesignState& state, const GivenAnswers& answers);

}  // namespace zelt
