#include "entry/given_answers.h"

#include "console/answer.h"

namespace zelt {
namespace {

const Refusal kRedo{"Redo from start", ""};

// The line's answer, stored into `field` as the form stores it; false when
// the line entry would refuse the line.
bool store(const std::string& line, float& field) {
  const auto answer = takeAnswer(line);
  if (!answer) return false;
  field = storedValue(*answer);
  return true;
}

}  // namespace

std::optional<Refusal> enterGivenAnswers(DesignState& state, const GivenAnswers& given) {
  if (!store(given.supply, state.supplyVoltage)) return kRedo;
  if (auto refusal = supplyRefusal(state.supplyVoltage)) return refusal;

  if (!store(given.input, state.inputMax)) return kRedo;
  if (auto refusal = inputRefusal(state.inputMax, state.supplyVoltage)) return refusal;
  state.opAmpModel = opAmpModelFor(state.inputMax);

  if (!store(given.gain, state.gain)) return kRedo;
  if (auto refusal = gainRefusal(state.gain)) return refusal;
  if (!given.continueIfClipping && clipsOutput(state.gain, state.inputMax, state.supplyVoltage))
    return Refusal{clipWarning(), ""};

  if (!store(given.tolerance, state.tolerance)) return kRedo;
  return std::nullopt;
}

}  // namespace zelt
