// The schematic and the result panel: whole pictures, panel rows, the values
// stored back, and the pass that went back to the menu.
#include <gtest/gtest.h>

#include <cstring>

#include "app/main_program.h"
#include "display/result_panel.h"
#include "display/schematic.h"
#include "tests/golden.h"
#include "tests/headless_run.h"
#include "console/cp437_font.h"

namespace zelt {
namespace {

using testing::HeadlessRun;
using testing::rowText;

std::uint32_t bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// A whole program run from the title screen to the result panel.
struct DesignRun : HeadlessRun {
  DesignState state;
  End design(std::string_view answers) {
    return run("{Enter}" + std::string(answers),
               [&](Console& c) { runMainProgram(c, state, ZELT_SOURCE_DIR "/data"); });
  }
};

TEST(ResultScreen, DualSupplyNe531nPicture) {
  DesignRun r;
  ASSERT_EQ(r.design("1{Enter}15{Enter}1{Enter}10{Enter}10{Enter}"), HeadlessRun::End::WaitingForKey);
  ASSERT_NE(r.console.graphics(), nullptr);
  testing::expectGoldenPng("result_dual_ne531n", screenPicture(r.console, cp437Font()));
  const TextScreen& s = r.console.screen();
  EXPECT_EQ(rowText(s, 5, 44, 47), "+Vcc");
  EXPECT_EQ(rowText(s, 14, 44, 47), "-Vee");
  EXPECT_EQ(rowText(s, 19, 3, 15), "R1      22 K\xea");
  EXPECT_EQ(s.cursorRow(), 30);
  EXPECT_EQ(s.cursorCol(), 61);
}

TEST(ResultScreen, SingleSupplyLf351nPicture) {
  DesignRun r;
  ASSERT_EQ(r.design("2{Enter}9{Enter}.0005{Enter}100{Enter}5{Enter}"), HeadlessRun::End::WaitingForKey);
  testing::expectGoldenPng("result_single_lf351n", screenPicture(r.console, cp437Font()));
  const GraphicsScreen& g = *r.console.graphics();
  EXPECT_EQ(rowText(r.console.screen(), 5, 44, 47), "+Vdd");
  EXPECT_FALSE(g.printedCell(14, 44).printed);
  EXPECT_EQ(rowText(r.console.screen(), 22, 11, 16), "LF351N");
}

TEST(ResultScreen, SupplyArrangementDecidesWhatIsDrawn) {
  for (double selection : {1.0, 2.0}) {
    HeadlessRun r;
    DesignState s;
    s.selection = selection;
    s.opAmpModel = "NE531N";
    r.run("", [&](Console& c) { drawSchematic(c, s); });
    const GraphicsScreen& g = *r.console.graphics();
    const bool dual = selection == 1.0;
    EXPECT_EQ(g.pixel(363, 203), dual ? 15 : 1) << "negative supply terminal";
    EXPECT_EQ(g.pixel(169, 113), dual ? 1 : 15) << "junction dot";
    EXPECT_EQ(g.pixel(213, 110), dual ? 15 : 1) << "horizontal R1";
    EXPECT_EQ(g.pixel(174, 140), dual ? 1 : 15) << "vertical R1";
    EXPECT_EQ(g.pixel(350, 200), dual ? 1 : 15) << "ground at the negative pin";
    EXPECT_EQ(rowText(r.console.screen(), dual ? 6 : 11, 24, 25), "R1");
    EXPECT_EQ(g.printedCell(14, 44).printed, dual);
    // The frame, the blue inside, the black panel box and its divider.
    EXPECT_EQ(g.pixel(1, 17), 15);
    EXPECT_EQ(g.pixel(2, 18), 1);
    EXPECT_EQ(g.pixel(9, 281), 0);
    EXPECT_EQ(g.pixel(65, 300), 15);
    EXPECT_EQ(g.pixel(0, 0), 0);
  }
}

// The panel drawn for a state, after the schematic, waiting at its prompt.
struct Panel {
  HeadlessRun run;
  DesignState state;
  explicit Panel(DesignState s) : state(std::move(s)) {
    run.run("", [&](Console& c) {
      drawSchematic(c, state);
      showResultPanel(c, state);
    });
  }
  std::string row(int r) const { return rowText(run.console.screen(), r, 3, 24); }
  // Rows 19 to 26: the values.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int r = 19; r <= 26; ++r) out.push_back(row(r));
    return out;
  }
};

DesignState example(double selection, const char* model, float r1, float r2, float r3, float out, float in,
                    float supply, float gain) {
  DesignState s;
  s.selection = selection;
  s.opAmpModel = model;
  s.r1 = r1, s.r2 = r2, s.r3 = r3;
  s.outputMax = out, s.inputMax = in, s.supplyVoltage = supply, s.gain = gain;
  return s;
}

// Rows 19 to 26 of the form's two worked examples.
TEST(ResultPanel, WorkedExamples) {
  const struct {
    const char* what;
    DesignState state;
    std::vector<std::string> rows;
  } cases[] = {
      {"dual supply",
       example(1, "NE531N", 2400, 220000, 2400, 9, 0.1f, 15, 90),
       {"R1      2.4 K\xea        ", "R2      220 K\xea        ", "R3      2.4 K\xea        ",
        "IC1     NE531N        ", "Vout   +- 9 V(max)    ", "Vin     100 mV(max)   ",
        "Vcc/ee  +- 15 Vdc     ", "Gain      90          "}},
      {"single supply",
       example(2, "LF351N", 10000, 1000000, 10000, 0.05f, 0.0005f, 9, 100),
       {"R1      10 K\xea         ", "R2      1 M\xea          ", "R3      10 K\xea         ",
        "IC1     LF351N        ", "Vout    .05 V(max)    ", "Vin     .5 mV(max)    ",
        "Vdd      9 Vdc        ", "Gain      100         "}},
  };
  for (const auto& c : cases) EXPECT_EQ(Panel(c.state).rows(), c.rows) << c.what;
}

// Around the rows: the title, the prompt, the rows' colour.
TEST(ResultPanel, DualSupplyWorkedExample) {
  Panel p(example(1, "NE531N", 2400, 220000, 2400, 9, 0.1f, 15, 90));
  EXPECT_EQ(rowText(p.run.console.screen(), 1, 1, 80),
            std::string(19, ' ') + "ZELT - DIRECT COUPLED NONINVERTING OP-AMP" + std::string(20, ' '));
  EXPECT_EQ(rowText(p.run.console.screen(), 30, 20, 60), "Press <ENTER> to return to the MAIN MENU.");
  EXPECT_EQ(p.run.console.graphics()->printedCell(19, 3).fg, 14);
}

TEST(ResultPanel, ResistorRangeBounds) {
  const struct {
    float ohms;
    const char* text;  // from column 10
  } cases[] = {{998.9f, " 998.9 \xea"},        {999.0f, " .9990001 K\xea"}, {1000.0f, " 1 K\xea"},
               {999999.0f, " 999.999 K\xea"},  {1000000.0f, " 1 M\xea"},    {22000000.0f, " 22 M\xea"},
               {22100000.0f, " 2.21E+07 \xea"}};
  for (const auto& k : cases) {
    Panel p(example(1, "NE531N", k.ohms, 1, 1, 1, 1, 15, 1));
    const std::string text = k.text;
    EXPECT_EQ(rowText(p.run.console.screen(), 19, 10, 9 + static_cast<int>(text.size())), text) << k.ohms;
  }
}

TEST(ResultPanel, StoresBackWhatItPrints) {
  Panel p(example(1, "NE531N", 4700, 1000000, 999, 1, 0.1f, 15, 1));
  // 4700 times the stored factor is 4.7000002..., whose single lies one
  // step above the single nearest 4.7; both print as 4.7.
  EXPECT_EQ(bits(p.state.r1), bits(4.7f) + 1);
  EXPECT_EQ(formatNumber(p.state.r1), " 4.7");
  EXPECT_EQ(p.state.r2, 1.0f);
  EXPECT_EQ(bits(p.state.r3), 0x3F7FBE78u);  // 0.99900007
  EXPECT_EQ(p.state.inputMax, 100.0f);
  Panel volts(example(1, "NE531N", 1, 1, 1, 1, 1.5f, 15, 1));
  EXPECT_EQ(volts.state.inputMax, 1.5f);
}

TEST(ResultPanel, InputRowAtOneVolt) {
  EXPECT_EQ(Panel(example(1, "NE531N", 1, 1, 1, 1, 0.999f, 15, 1)).row(24), "Vin     999 mV(max)   ");
  EXPECT_EQ(Panel(example(1, "NE531N", 1, 1, 1, 1, 1.0f, 15, 1)).row(24), "Vin     1 Vdc(max)    ");
}

TEST(ResultPanel, AnyEntryReturns) {
  for (const char* answer : {"{Enter}", "abc{Enter}"}) {
    HeadlessRun r;
    DesignState s = example(1, "NE531N", 1, 1, 1, 1, 1, 15, 1);
    EXPECT_EQ(r.run(answer,
                    [&](Console& c) {
                      drawSchematic(c, s);
                      showResultPanel(c, s);
                    }),
              HeadlessRun::End::Returned)
        << answer;
  }
}

TEST(ResultPanel, EnterGoesBackToAFullMenu) {
  DesignRun r;
  r.design("1{Enter}15{Enter}1{Enter}10{Enter}10{Enter}{Enter}");
  EXPECT_EQ(r.console.graphics(), nullptr);
  testing::expectGolden("main_menu", r.console.screen());
}

}  // namespace
}  // namespace zelt
