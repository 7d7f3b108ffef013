#pragma once
// The figures of the op-amp macro-model that a written netlist carries: the
// typical figures of each part the design chooses, each with where it came
// from. The output headroom is not here: it is the design's own.
#include <string_view>

namespace zelt {

struct OpAmpFigure {
  double value;
  std::string_view source;  // the datasheet, or why a generic value stands in
};

struct OpAmpMacroModel {
  std::string_view part;
  OpAmpFigure openLoopGain;      // DC, volts per volt
  OpAmpFigure gainBandwidth;     // hertz: the open-loop gain falls with one pole
  OpAmpFigure inputBiasCurrent;  // amperes, into each input
};

// The model of `part`; a part without figures of its own gets the generic
// ones, under its own name.
OpAmpMacroModel opAmpMacroModel(std::string_view part);

}  // namespace zelt
