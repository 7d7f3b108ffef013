#pragma once
// A design as the entry form leaves it for the computation.
#include "state/design_state.h"

namespace zelt::testing {

inline DesignState design(const char* model, float supply, float input, float gain, float tolerance = 10) {
  DesignState s;
  s.selection = 1;
  s.opAmpModel = model;
  s.supplyVoltage = supply;
  s.inputMax = input;
  s.gain = gain;
  s.tolerance = tolerance;
  return s;
}

}  // namespace zelt::testing
