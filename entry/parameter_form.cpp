#include "entry/parameter_form.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zelt {
namespace {

// The grey panel runs from column 8 to 72; every row of it is 65 cells wide.
constexpr int kPanelColumn = 8;
constexpr std::size_t kPanelWidth = 65;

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

void panelRow(Console& c, int row, std::string_view text) {
  printLineAt(c, row, kPanelColumn, filled(text, kPanelWidth));
}

// An answer field in 15 on 1; the typing starts on its second column.
std::string askInField(Console& c, int row, int col, std::size_t width) {
  c.setColors(15, 1);
  printLineAt(c, row, col, blanks(width));
  c.moveCursor(row, col + 1);
  return c.readLine("");
}

// Every answer is kept as a single, and the checks look at that single.
// Past the largest single the store rounds as the hardware would, up to
// infinity, so that the range checks refuse it; the plain conversion is
// only defined inside the single range.
float storedValue(std::string_view answer) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr double kHalfwayToOverflow = 0x1.ffffffp127;
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const double value = numericValue(answer);
  if (std::fabs(value) >= kHalfwayToOverflow) return value > 0 ? kInfinity : -kInfinity;
  if (std::fabs(value) > kLargest) return static_cast<float>(std::copysign(kLargest, value));
  return static_cast<float>(value);
}

// The supply less 1 V of headroom: the most that input and output may reach.
// Formed wider than a single so the checks see the exact difference.
double signalCeiling(float supplyVoltage) { return static_cast<double>(supplyVoltage) - 1.0; }

struct Refusal {
  std::string message;
  std::string prompt;
};

const std::string kSupplyPrompt = filled(" Press <ENTER> to try again.", 53);
const std::string kPromptAgain = " Press <ENTER> to try again.";
const std::string kPromptAgian = " Press <ENTER> to try agian.";

// Beep, the message over the question's row, and an acknowledgement on the
// row below whose text nobody looks at.
void refuse(Console& c, int row, const Refusal& refusal) {
  c.beep();
  printLineAt(c, row, kPanelColumn, refusal.message);
  c.moveCursor(row + 1, kPanelColumn);
  c.readLine(refusal.prompt);
}

// The first refusal that applies to a supply, or none. Each last test is
// written so that a NaN store could not slip through.
std::optional<Refusal> supplyRefusal(float supply) {
  if (supply < 0) return Refusal{filled(" You must enter a positive value.", 56), kSupplyPrompt};
  if (supply < kLowestSupply)
    return Refusal{filled(" Supply voltage can not be less then 5 volts.", 56), kSupplyPrompt};
  if (!(supply <= kHighestSupply))
    return Refusal{filled(" Supply voltage can not be more then 18 volts.", 56), kSupplyPrompt};
  return std::nullopt;
}

// The ceiling's message is one text: the number as printNumber shows it
// (its digits and a blank) always fits on the row after the words.
std::optional<Refusal> inputRefusal(float input, double ceiling) {
  if (input < 0)
    return Refusal{filled(" The input signal must be a positive value.", 60), kPromptAgian};
  if (input == 0) return Refusal{filled(" The input signal can not be 0.", 61), kPromptAgain};
  if (!(input <= ceiling))
    return Refusal{" The input can not be more then" + formatNumber(static_cast<float>(ceiling)) +
                       " " + blanks(27),
                   kPromptAgian};
  return std::nullopt;
}

// Gains between 0 and 1 would give the stage negative resistors, so they get
// the range message along with gains above the top of the range.
std::optional<Refusal> gainRefusal(float gain) {
  if (gain < 0) return Refusal{filled(" Gain must be a positive value.", 31), kPromptAgian};
  if (gain == 0) return Refusal{filled(" Gain can't be 0.", 24), kPromptAgian};
  if (gain == 1)
    return Refusal{filled(" Use a voltage follower if you want a gain of 1.", 49), kPromptAgian};
  if (gain < 1 || !(gain <= kHighestGain))
    return Refusal{filled(" Gain is out of the range of this design.", 49), kPromptAgian};
  return std::nullopt;
}

// An answer starting with M abandons the design.
bool leavesForMenu(DesignState& state, std::string_view answer) {
  if (upperCase(leftText(answer, 1)) != "M") return false;
  state.returnToMenu = true;
  return true;
}

void drawFrame(Console& c, double selection) {
  c.setColors(0, 3);
  c.clearScreen();
  c.setColors(15, 1);
  printLineAt(c, 2, 1, blanks(20) + "ZELT - DIRECT COUPLED NONINVERTING OP-AMP" + blanks(19));
  // Its line end on the bottom row scrolls the title up to row 1 and leaves
  // a blue band on row 24; the banner is placed after that.
  printLineAt(c, 25, 1,
              blanks(7) + "Provide the required parameters then <ENTER>;" + blanks(5) +
                  "<M> for MAIN MENU" + blanks(6));
  if (selection == 1.0) printLineAt(c, 3, 8, blanks(27) + "DUAL SUPPLY" + blanks(27));
  if (selection == 2.0) printLineAt(c, 3, 8, blanks(26) + "SINGLE SUPPLY" + blanks(26));
}

// Each question returns false when its answer asked for the menu.

bool askSupply(Console& c, DesignState& state) {
  const bool single = state.selection == 2.0;
  for (;;) {
    c.setColors(0, 7);
    panelRow(c, 4, "");
    panelRow(c, 5, single ? " Vcc (in volts)=" : " Vcc (positive rail in volts)=");
    panelRow(c, 6, single ? "" : " -Vee assumed to be same value opposite polarity.");
    panelRow(c, 7, "");
    const std::string answer = askInField(c, 5, single ? 25 : 39, 5);
    c.setColors(0, 7);
    if (leavesForMenu(state, answer)) return false;
    state.supplyVoltage = storedValue(answer);
    const auto refusal = supplyRefusal(state.supplyVoltage);
    if (!refusal) break;
    refuse(c, 5, *refusal);
  }
  if (single) printLineAt(c, 6, kPanelColumn, " Voltage reference will be O Vdc.");
  return true;
}

bool askInput(Console& c, DesignState& state) {
  const double ceiling = signalCeiling(state.supplyVoltage);
  for (;;) {
    panelRow(c, 8, " Maximum magnitude of input signal (in volts)=");
    panelRow(c, 9, "");
    const std::string answer = askInField(c, 8, 55, 9);
    c.setColors(0, 7);
    if (leavesForMenu(state, answer)) return false;
    state.inputMax = storedValue(answer);
    const auto refusal = inputRefusal(state.inputMax, ceiling);
    if (!refusal) break;
    refuse(c, 8, *refusal);
  }
  state.opAmpModel = state.inputMax >= kOpAmpThreshold ? "NE531N" : "LF351N";
  return true;
}

bool askGain(Console& c, DesignState& state) {
  const double ceiling = signalCeiling(state.supplyVoltage);
  std::string clipAnswer;  // the key that answered the last clip warning
  for (;;) {
    panelRow(c, 10, " Desired Gain=");
    panelRow(c, 11, "");
    const std::string answer = askInField(c, 10, 23, 6);
    c.setColors(0, 7);
    if (leavesForMenu(state, answer)) return false;
    state.gain = storedValue(answer);
    const float clipProduct =
        static_cast<float>(static_cast<long double>(state.gain) * state.inputMax);
    if (const auto refusal = gainRefusal(state.gain)) {
      refuse(c, 10, *refusal);
      continue;
    }
    if (!(clipProduct > ceiling)) return true;

    c.beep();
    printLineAt(c, 10, kPanelColumn, " The gain you have selected will clip the output.");
    c.moveCursor(11, kPanelColumn);
    c.printText(" Continue Y/N", false);
    c.printText(clipAnswer, true);
    std::string key;
    do {
      clipAnswer = c.pollKey();
      key = upperCase(leftText(clipAnswer, 1));
    } while (key != "Y" && key != "N");
    if (key == "Y") return true;
  }
}

void askTolerance(Console& c, DesignState& state) {
  c.setColors(0, 7);
  panelRow(c, 12, " Resistor tolerance (1, 5, or 10)=");
  panelRow(c, 13, " On <ENTER> computer defualts to 1%.");
  panelRow(c, 14, "");
  const std::string answer = askInField(c, 12, 43, 4);
  // The colours stay 15 on 1: the computing notice clears in them.
  if (leavesForMenu(state, answer)) return;
  state.tolerance = storedValue(answer);
}

}  // namespace

void runParameterForm(Console& c, DesignState& state) {
  drawFrame(c, state.selection);
  if (askSupply(c, state) && askInput(c, state) && askGain(c, state)) askTolerance(c, state);
}

}  // namespace zelt
