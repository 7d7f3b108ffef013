#include "entry/answer_checks.h"

#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "base/numeric_value.h"
#include "console/text_helpers.h"
#include "base/extended.h"
#include "state/design_state.h"

namespace zelt {
namespace {

constexpr float kLowestSupply = 5.0f;
constexpr float kHighestSupply = 18.0f;
constexpr float kHighestGain = 90000.0f;
// The single nearest 0.001 (0x3A83126F); it lies a little above 0.001.
constexpr float kOpAmpThreshold = 0.001f;

std::string filled(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

const std::string kSupplyPrompt = filled(" Press <ENTER> to try again.", 53);
const std::string kPromptAgain = " Press <ENTER> to try again.";
// The program's own text, misspelt: kept on purpose, as the screens show it.
const std::string kPromptAgian = " Press <ENTER> to try agian.";

// The supply less 1 V of headroom: the most that input and output may reach.
// Formed wider than a single so the checks see the exact difference.
Extended signalCeiling(float supplyVoltage) { return static_cast<Extended>(supplyVoltage) - 1; }

}  // namespace

// Past the largest single the store rounds as the hardware would, up to
// infinity; the plain conversion is only defined inside the single range.
float storedValue(std::string_view answer) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr double kHalfwayToOverflow = 0x1.ffffffp127;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const double value = numericValue(answer);
  if (std::fabs(value) >= kHalfwayToOverflow) return value > 0 ? kInfinity : -kInfinity;
  if (std::fabs(value) > kLargest) return static_cast<float>(std::copysign(kLargest, value));
  return static_cast<float>(value);
}

// Each last test is written so that a NaN store could not slip through.
// "less then" and "more then" are the program's own texts, kept on purpose.
std::optional<Refusal> supplyRefusal(float supply) {
  if (supply < 0) return Refusal{filled(" You must enter a positive value.", 56), kSupplyPrompt};
  if (supply < kLowestSupply)
    return Refusal{filled(" Supply voltage can not be less then 5 volts.", 56), kSupplyPrompt};
  if (!(supply <= kHighestSupply))
    return Refusal{filled(" Supply voltage can not be more then 18 volts.", 56), kSupplyPrompt};
  return std::nullopt;
}

// The ceiling's message is one text: the number as printNumber shows it
// always fits on the row after the words.
std::optional<Refusal> inputRefusal(float input, float supplyVoltage) {
  const Extended ceiling = signalCeiling(supplyVoltage);
  if (input < 0) return Refusal{filled(" The input signal must be a positive value.", 60), kPromptAgian};
  if (input == 0) return Refusal{filled(" The input signal can not be 0.", 61), kPromptAgain};
  if (!(input <= ceiling))
    return Refusal{
        " The input can not be more then" + printedNumber(static_cast<float>(ceiling)) + blanks(27),
        kPromptAgian};
  return std::nullopt;
}

// Gains between 0 and 1 would give the stage negative resistors, so they get
// the range message along with gains above the top of the range.
std::optional<Refusal> gainRefusal(float gain) {
  if (gain < 0) return Refusal{filled(" Gain must be a positive value.", 31), kPromptAgian};
  if (gain == 0) return Refusal{filled(" Gain can't be 0.", 24), kPromptAgian};
  if (gain == 1) return Refusal{filled(" Use a voltage follower if you want a gain of 1.", 49), kPromptAgian};
  if (gain < 1 || !(gain <= kHighestGain))
    return Refusal{filled(" Gain is out of the range of this design.", 49), kPromptAgian};
  return std::nullopt;
}

bool clipsOutput(float gain, float inputMax, float supplyVoltage) {
  return singleProduct(gain, inputMax) > signalCeiling(supplyVoltage);
}

std::string clipWarning() { return " The gain you have selected will clip the output."; }

std::string opAmpModelFor(float inputMax) {
  return std::string(inputMax >= kOpAmpThreshold ? kNe531n : kLf351n);
}

}  // namespace zelt
