// The result panel's values: the K and M ranges with their odd bounds, the
// millivolt input, the rows of the worked examples, and what is stored back.
#include "state/panel_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"

namespace zelt {
namespace {

const std::string kOhm = "\xEA";

// Rows 19 to 26 as "label|value text" from their columns.
std::vector<std::string> rowsOf(const DesignState& s) {
  std::vector<std::string> out;
  for (const PanelRow& r : panelRows(s))
    out.push_back(std::to_string(r.row) + " " + r.label + "@" + std::to_string(r.valueColumn) +
                  "|" + r.value);
  return out;
}

DesignState panelState(double selection, const char* model, float r1, float r2, float r3,
                       float outputMax, float inputMax, float supply, float gain) {
  DesignState s;
  s.selection = selection;
  s.opAmpModel = model;
  s.r1 = r1, s.r2 = r2, s.r3 = r3;
  s.outputMax = outputMax, s.inputMax = inputMax, s.supplyVoltage = supply, s.gain = gain;
  return s;
}

TEST(PanelValues, WorkedExamples) {
  struct Case {
    DesignState state;
    std::vector<std::string> rows;
  } cases[] = {
      {panelState(1, "NE531N", 2400, 220000, 2400, 9, 0.1f, 15, 90),
       {"19 R1@10| 2.4 K" + kOhm, "20 R2@10| 220 K" + kOhm, "21 R3@10| 2.4 K" + kOhm,
        "22 IC1@11|NE531N", "23 Vout@10|+- 9 V(max)", "24 Vin@10| 100 mV(max)",
        "25 Vcc/ee@11|+- 15 Vdc", "26 Gain@12| 90 "}},
      {panelState(2, "LF351N", 10000, 1000000, 10000, 0.05f, 0.0005f, 9, 100),
       {"19 R1@10| 10 K" + kOhm, "20 R2@10| 1 M" + kOhm, "21 R3@10| 10 K" + kOhm,
        "22 IC1@11|LF351N", "23 Vout@10| .05 V(max)", "24 Vin@10| .5 mV(max)", "25 Vdd@11| 9 Vdc",
        "26 Gain@12| 100 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(rowsOf(c.state), c.rows) << c.state.opAmpModel;
}

TEST(PanelValues, SupplyLabelBySelectionAndPart) {
  struct Case {
    double selection;
    const char* model;
    const char* label;
    const char* value;
  } cases[] = {{1, "NE531N", "Vcc/ee", "+- 12 Vdc"},
               {1, "LF351N", "Vdd/ss", "+- 12 Vdc"},
               {2, "NE531N", "Vcc", " 12 Vdc"},
               {2, "LF351N", "Vdd", " 12 Vdc"}};
  for (const Case& c : cases) {
    DesignState s;
    s.selection = c.selection;
    s.opAmpModel = c.model;
    s.supplyVoltage = 12;
    const auto rows = panelRows(s);
    const auto supply = std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.row == 25; });
    ASSERT_NE(supply, rows.end());
    EXPECT_EQ(supply->label, c.label) << c.selection << " " << c.model;
    EXPECT_EQ(supply->value, c.value) << c.selection << " " << c.model;
  }
}

TEST(PanelValues, ResistorRangeBounds) {
  struct Case {
    float ohms;
    std::string text;
  } cases[] = {{998.9f, " 998.9 "},        {999, " .9990001 K"},  {1000, " 1 K"},
               {999999, " 999.999 K"},     {1000000, " 1 M"},     {22000000, " 22 M"},
               {22100000, " 2.21E+07 "}};
  for (const Case& c : cases) {
    DesignState s;
    s.r1 = c.ohms;
    EXPECT_EQ(panelRows(s).front().value, c.text + kOhm) << c.ohms;
  }
}

TEST(PanelValues, InputInMillivoltsOnlyBelowOneVolt) {
  EXPECT_EQ(scaleInput(0.999f).value, 999);
  EXPECT_TRUE(scaleInput(0.999f).millivolts);
  EXPECT_EQ(scaleInput(1).value, 1);
  EXPECT_FALSE(scaleInput(1).millivolts);
}

TEST(PanelValues, StoresBackWhatItPrints) {
  DesignState s;
  s.r1 = 4700, s.r2 = 1000000, s.r3 = 500;
  s.inputMax = 0.1f;
  storePanelValues(s);
  // 4700 × the stored kilo factor rounds to a single a hair above 4.7.
  EXPECT_EQ(formatNumber(s.r1), " 4.7");
  EXPECT_EQ(std::bit_cast<std::uint32_t>(s.r1), 0x40966667u);
  EXPECT_EQ(s.r2, 1);
  EXPECT_EQ(s.r3, 500);
  EXPECT_EQ(s.inputMax, 100);
  s.inputMax = 1.5f;
  storePanelValues(s);
  EXPECT_EQ(s.inputMax, 1.5f);
}

}  // namespace
}  // namespace zelt
