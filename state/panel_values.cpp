#include "state/panel_values.h"

#include "base/number_text.h"
#include "base/extended.h"

namespace zelt {
namespace {

// Bounds and factors as singles; the bounds of the kilo-ohm range are 999
// (not 1000) and 999999 inclusive.
constexpr float kKiloFrom = 999.0f;
constexpr float kKiloTo = 999999.0f;
constexpr float kMegaBelow = 22100000.0f;
constexpr float kKilo = 0.001f;
constexpr float kMega = 9.99999997e-07f;
constexpr float kMilli = 1000.0f;
constexpr float kVolt = 1.0f;
constexpr char kOhm = '\xEA';

}  // namespace

ScaledResistance scaleResistance(float v) {
  if (v < kKiloFrom) return {v, ""};
  if (v <= kKiloTo) return {singleProduct(v, kKilo), "K"};
  if (v < kMegaBelow) return {singleProduct(v, kMega), "M"};
  return {v, ""};
}

ScaledInput scaleInput(float volts) {
  if (volts < kVolt) return {singleProduct(volts, kMilli), true};
  return {volts, false};
}

std::vector<PanelRow> panelRows(const DesignState& s) {
  std::vector<PanelRow> rows;
  const auto resistor = [&](int row, const char* label, float ohms) {
    const ScaledResistance r = scaleResistance(ohms);
    rows.push_back({row, label, 10, printedNumber(r.value) + std::string(r.letter) + kOhm});
  };
  resistor(19, "R1", s.r1);
  resistor(20, "R2", s.r2);
  resistor(21, "R3", s.r3);
  rows.push_back({22, "IC1", 11, s.opAmpModel});

  const bool dual = s.isDualSupply();
  if (dual || s.isSingleSupply())
    rows.push_back({23, "Vout", 10, (dual ? "+-" : "") + printedNumber(s.outputMax) + "V(max)"});

  const ScaledInput in = scaleInput(s.inputMax);
  rows.push_back({24, "Vin", 10, printedNumber(in.value) + (in.millivolts ? "mV(max)" : "Vdc(max)")});

  const bool ne531 = s.usesNe531n();
  const char* supplyLabel = dual ? (ne531 ? "Vcc/ee" : "Vdd/ss") : (ne531 ? "Vcc" : "Vdd");
  rows.push_back({25, supplyLabel, 11, (dual ? "+-" : "") + printedNumber(s.supplyVoltage) + "Vdc"});

  rows.push_back({26, "Gain", 12, printedNumber(s.gain)});
  return rows;
}

void storePanelValues(DesignState& s) {
  s.r1 = scaleResistance(s.r1).value;
  s.r2 = scaleResistance(s.r2).value;
  s.r3 = scaleResistance(s.r3).value;
  s.inputMax = scaleInput(s.inputMax).value;
}

}  // namespace zelt
