#pragma once
// Designs for the stages' tests: as the entry form leaves them for the
// computation, or of given resistors, as a computation leaves them.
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

// A stage of the given resistors: its gain 1 + R2/R3 and the output that
// gain gives the largest input, as singles.
inline DesignState stage(double selection, float supply, float input, float r1, float r2, float r3) {
  DesignState d;
  d.selection = selection;
  d.supplyVoltage = supply;
  d.inputMax = input;
  d.r1 = r1;
  d.r2 = r2;
  d.r3 = r3;
  d.gain = 1 + r2 / r3;
  d.outputMax = d.gain * input;
  return d;
}

}  // namespace zelt::testing
