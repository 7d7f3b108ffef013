#include "display/result_panel.h"

#include "display/panel_values.h"

namespace zelt {
namespace {

constexpr std::uint8_t kOhm = 234;

void resistorRow(Console& c, int row, const char* label, float& ohms) {
  printLineAt(c, row, 3, label);
  const ScaledValue shown = scaleResistance(ohms);
  ohms = shown.value;
  c.moveCursor(row, 10);
  c.printNumber(shown.value, false);
  c.printText(shown.letter, false);
  c.printText(repeatGlyph(1, kOhm), true);
}

// A number between two texts, from (row, col), with its line end.
void valueRow(Console& c, int row, int col, std::string_view before, float value, std::string_view after) {
  c.moveCursor(row, col);
  c.printText(before, false);
  c.printNumber(value, false);
  c.printText(after, true);
}

}  // namespace

void showResultPanel(Console& c, DesignState& s) {
  if (s.returnToMenu) return;
  c.setForeground(14);
  printLineAt(c, 1, 1, blanks(19) + "ZELT - DIRECT COUPLED NONINVERTING OP-AMP" + blanks(19));
  resistorRow(c, 19, "R1", s.r1);
  resistorRow(c, 20, "R2", s.r2);
  resistorRow(c, 21, "R3", s.r3);
  printLineAt(c, 22, 3, "IC1");
  printLineAt(c, 22, 11, s.opAmpModel);

  const bool dual = s.selection == 1.0;
  if (dual || s.selection == 2.0) {
    printLineAt(c, 23, 3, "Vout");
    valueRow(c, 23, 10, dual ? "+-" : "", s.outputMax, "V(max)");
  }

  printLineAt(c, 24, 3, "Vin");
  if (inputInMillivolts(s.inputMax)) {
    s.inputMax = millivolts(s.inputMax);
    valueRow(c, 24, 10, "", s.inputMax, "mV(max)");
  } else {
    valueRow(c, 24, 10, "", s.inputMax, "Vdc(max)");
  }

  const bool ne531 = s.opAmpModel == "NE531N";
  printLineAt(c, 25, 3, dual ? (ne531 ? "Vcc/ee" : "Vdd/ss") : (ne531 ? "Vcc" : "Vdd"));
  valueRow(c, 25, 11, dual ? "+-" : "", s.supplyVoltage, "Vdc");

  printLineAt(c, 26, 3, "Gain");
  c.moveCursor(26, 12);
  c.printNumber(s.gain, true);

  c.moveCursor(30, 20);
  c.readLine("Press <ENTER> to return to the MAIN MENU.");
}

}  // namespace zelt
