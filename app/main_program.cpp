#include "app/main_program.h"

#include "display/result_panel.h"
#include "display/schematic.h"
#include "design/component_computation.h"
#include "entry/parameter_form.h"

namespace zelt {
namespace {

constexpr std::uint8_t kHorizontal = 205, kVertical = 186;
constexpr std::uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;

void at(Console& c, int row, int col, const std::string& text) {
  c.moveCursor(row, col);
  c.printText(text, true);
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

void showTitleScreen(Console& c) {
  c.setColors(1, 3);
  c.clearScreen();
  c.setColors(15, 1);
  at(c, 2, 1, blanks(38) + "ZELT" + blanks(38));
  at(c, 6, 21, blanks(4) + "DIRECT COUPLED NONINVERTING OP AMP" + blanks(3));
  at(c, 7, 21, blanks(41));
  c.setColors(14, 9);
  const std::string rule = repeatGlyph(41, kHorizontal);
  const std::string vertical = repeatGlyph(1, kVertical);
  at(c, 5, 21, rule);
  at(c, 5, 20, repeatGlyph(1, kTopLeft));
  at(c, 5, 62, repeatGlyph(1, kTopRight));
  for (int row : {6, 7}) {
    at(c, row, 20, vertical);
    at(c, row, 62, vertical);
  }
  at(c, 8, 21, rule);
  at(c, 8, 20, repeatGlyph(1, kBottomLeft));
  at(c, 8, 62, repeatGlyph(1, kBottomRight));
  at(c, 11, 21, rule);
  at(c, 11, 20, repeatGlyph(1, kTopLeft));
  at(c, 11, 62, repeatGlyph(1, kTopRight));
  for (int row = 12; row <= 17; ++row) {
    at(c, row, 20, vertical);
    at(c, row, 62, vertical);
  }
  at(c, 18, 20, repeatGlyph(1, kBottomLeft));
  at(c, 18, 62, repeatGlyph(1, kBottomRight));
  at(c, 18, 21, rule);
  c.setColors(0, 0);
  for (int row : {6, 7, 8}) at(c, row, 63, blanks(2));
  at(c, 9, 22, blanks(43));
  for (int row = 12; row <= 19; ++row) at(c, row, 63, blanks(2));
  at(c, 19, 22, blanks(43));
  c.setColors(15, 1);
  at(c, 12, 21, blanks(7) + "This program computes the values" + blanks(2));
  at(c, 13, 21, blanks(1) + "of the components required to build a" + blanks(3));
  at(c, 14, 21, blanks(1) + "direct coupled noninverting op-amp with" + blanks(1));
  at(c, 15, 21, blanks(1) + "a dual or, single supply rail. This" + blanks(5));
  at(c, 16, 21, blanks(1) + "design is intended for use as a DC" + blanks(6));
  at(c, 17, 21, blanks(1) + "amplifier." + blanks(30));
  at(c, 25, 1, blanks(28) + "Press <ENTER> to continue." + blanks(26));
  c.moveCursor(25, 55);
  c.readLine("");
}

std::string showMainMenu(Console& c) {
  c.showTextScreen();
  c.setColors(0, 3);
  c.clearScreen();
  c.setColors(15, 1);
  at(c, 2, 1, blanks(19) + "ZELT - DIRECT COUPLED NONINVERTING OP-AMP" + blanks(20));
  at(c, 25, 1, blanks(17) + "Make a selection from the MAIN MENU then <ENTER>." + blanks(14));
  c.setColors(14, 9);
  at(c, 5, 21, repeatGlyph(39, kHorizontal));
  at(c, 5, 20, repeatGlyph(1, kTopLeft));
  at(c, 5, 59, repeatGlyph(1, kTopRight));
  at(c, 6, 20, repeatGlyph(1, kVertical));
  at(c, 6, 59, repeatGlyph(1, kVertical));
  at(c, 6, 21, blanks(15) + "MAIN MENU" + blanks(14));
  at(c, 7, 21, repeatGlyph(39, kHorizontal));
  at(c, 7, 20, repeatGlyph(1, kBottomLeft));
  at(c, 7, 59, repeatGlyph(1, kBottomRight));
  c.setColors(0, 7);
  for (int row : {8, 10, 12, 14, 16}) at(c, row, 20, blanks(40));
  c.setColors(0, 0);
  for (int row = 6; row <= 17; ++row) at(c, row, 60, blanks(2));
  at(c, 17, 22, blanks(40));
  c.setColors(0, 7);
  at(c, 9, 20, blanks(2) + "(1) Design using a dual supply rail." + blanks(2));
  at(c, 11, 20, blanks(2) + "(2) Design using a single supply rail.");
  at(c, 13, 20, blanks(2) + "(3) End this program." + blanks(17));
  at(c, 15, 20, blanks(6) + "Selection is" + blanks(22));
  c.setColors(15, 1);
  at(c, 15, 39, blanks(3));
  c.moveCursor(15, 40);
  return c.readLine("");
}

void showSelectionRefusal(Console& c) {
  c.setColors(15, 1);
  c.clearScreen();
  c.beep();
  at(c, 11, 18, "You must select 1 to 3 from the MAIN MENU.");
  c.moveCursor(13, 18);
  c.readLine("Press <ENTER> to return to the MAIN MENU.");
}

void runMainProgram(Console& c, DesignState& state, const std::filesystem::path& tableDir) {
  showTitleScreen(c);
  for (;;) {
    resetProgramState(state);
    const std::string answer = showMainMenu(c);
    state.selection = numericValue(answer);
    if (state.selection == 1.0 || state.selection == 2.0) {
      runParameterForm(c, state);
      computeComponents(c, state, tableDir);
      drawSchematic(c, state);
      showResultPanel(c, state);
    } else if (state.selection == 3.0) {
      c.clearScreen();
      c.endProgram(0);
    } else {
      showSelectionRefusal(c);
    }
  }
}

}  // namespace zelt
