#include "app/main_program.h"

#include "display/result_panel.h"
#include "display/schematic.h"
#include "design/component_computation.h"
#include "entry/parameter_form.h"

namespace zelt {
namespace {

constexpr std::uint8_t kHorizontal = 205, kVertical = 186;
constexpr std::uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;

}  // namespace

void showTitleScreen(Console& c) {
  c.setColors(1, 3);
  c.clearScreen();
  c.setColors(15, 1);
  printLineAt(c, 2, 1, blanks(38) + "ZELT" + blanks(38));
  printLineAt(c, 6, 21, blanks(4) + "DIRECT COUPLED NONINVERTING OP AMP" + blanks(3));
  printLineAt(c, 7, 21, blanks(41));
  c.setColors(14, 9);
  const std::string rule = repeatGlyph(41, kHorizontal);
  const std::string vertical = repeatGlyph(1, kVertical);
  printLineAt(c, 5, 21, rule);
  printLineAt(c, 5, 20, repeatGlyph(1, kTopLeft));
  printLineAt(c, 5, 62, repeatGlyph(1, kTopRight));
  for (int row : {6, 7}) {
    printLineAt(c, row, 20, vertical);
    printLineAt(c, row, 62, vertical);
  }
  printLineAt(c, 8, 21, rule);
  printLineAt(c, 8, 20, repeatGlyph(1, kBottomLeft));
  printLineAt(c, 8, 62, repeatGlyph(1, kBottomRight));
  printLineAt(c, 11, 21, rule);
  printLineAt(c, 11, 20, repeatGlyph(1, kTopLeft));
  printLineAt(c, 11, 62, repeatGlyph(1, kTopRight));
  for (int row = 12; row <= 17; ++row) {
    printLineAt(c, row, 20, vertical);
    printLineAt(c, row, 62, vertical);
  }
  printLineAt(c, 18, 20, repeatGlyph(1, kBottomLeft));
  printLineAt(c, 18, 62, repeatGlyph(1, kBottomRight));
  printLineAt(c, 18, 21, rule);
  c.setColors(0, 0);
  for (int row : {6, 7, 8}) printLineAt(c, row, 63, blanks(2));
  printLineAt(c, 9, 22, blanks(43));
  for (int row = 12; row <= 19; ++row) printLineAt(c, row, 63, blanks(2));
  printLineAt(c, 19, 22, blanks(43));
  c.setColors(15, 1);
  printLineAt(c, 12, 21, blanks(7) + "This program computes the values" + blanks(2));
  printLineAt(c, 13, 21, blanks(1) + "of the components required to build a" + blanks(3));
  printLineAt(c, 14, 21, blanks(1) + "direct coupled noninverting op-amp with" + blanks(1));
  printLineAt(c, 15, 21, blanks(1) + "a dual or, single supply rail. This" + blanks(5));
  printLineAt(c, 16, 21, blanks(1) + "design is intended for use as a DC" + blanks(6));
  printLineAt(c, 17, 21, blanks(1) + "amplifier." + blanks(30));
  printLineAt(c, 25, 1, blanks(28) + "Press <ENTER> to continue." + blanks(26));
  c.moveCursor(25, 55);
  c.readLine("");
}

std::string showMainMenu(Console& c) {
  c.showTextScreen();
  c.setColors(0, 3);
  c.clearScreen();
  c.setColors(15, 1);
  printLineAt(c, 2, 1, blanks(19) + "ZELT - DIRECT COUPLED NONINVERTING OP-AMP" + blanks(20));
  printLineAt(c, 25, 1, blanks(17) + "Make a selection from the MAIN MENU then <ENTER>." + blanks(14));
  c.setColors(14, 9);
  printLineAt(c, 5, 21, repeatGlyph(39, kHorizontal));
  printLineAt(c, 5, 20, repeatGlyph(1, kTopLeft));
  printLineAt(c, 5, 59, repeatGlyph(1, kTopRight));
  printLineAt(c, 6, 20, repeatGlyph(1, kVertical));
  printLineAt(c, 6, 59, repeatGlyph(1, kVertical));
  printLineAt(c, 6, 21, blanks(15) + "MAIN MENU" + blanks(14));
  printLineAt(c, 7, 21, repeatGlyph(39, kHorizontal));
  printLineAt(c, 7, 20, repeatGlyph(1, kBottomLeft));
  printLineAt(c, 7, 59, repeatGlyph(1, kBottomRight));
  c.setColors(0, 7);
  for (int row : {8, 10, 12, 14, 16}) printLineAt(c, row, 20, blanks(40));
  c.setColors(0, 0);
  for (int row = 6; row <= 17; ++row) printLineAt(c, row, 60, blanks(2));
  printLineAt(c, 17, 22, blanks(40));
  c.setColors(0, 7);
  printLineAt(c, 9, 20, blanks(2) + "(1) Design using a dual supply rail." + blanks(2));
  printLineAt(c, 11, 20, blanks(2) + "(2) Design using a single supply rail.");
  printLineAt(c, 13, 20, blanks(2) + "(3) End this program." + blanks(17));
  printLineAt(c, 15, 20, blanks(6) + "Selection is" + blanks(22));
  c.setColors(15, 1);
  printLineAt(c, 15, 39, blanks(3));
  c.moveCursor(15, 40);
  return c.readLine("");
}

void showSelectionRefusal(Console& c) {
  c.setColors(15, 1);
  c.clearScreen();
  c.beep();
  printLineAt(c, 11, 18, "You must select 1 to 3 from the MAIN MENU.");
  c.moveCursor(13, 18);
  c.readLine("Press <ENTER> to return to the MAIN MENU.");
}

void runMainProgram(Console& c, DesignState& state, const std::filesystem::path& tableDir,
                    const ComputedDesign& computed) {
  showTitleScreen(c);
  for (;;) {
    resetProgramState(state);
    const std::string answer = showMainMenu(c);
    state.selection = numericValue(answer);
    if (state.selection == 1.0 || state.selection == 2.0) {
      runParameterForm(c, state);
      computeComponents(c, state, tableDir);
      if (computed) computed(state);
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
