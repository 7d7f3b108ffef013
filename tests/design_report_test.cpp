// What the report adds to the panel: the real gain of the rounded pair, its
// spread over the tolerance, and the closest pair of the same table.
#include "report/design_report.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "design/component_computation.h"
#include "host/testing/headless_host.h"
#include "table_fixtures.h"

namespace zelt {
namespace {

const std::filesystem::path kDataDir = std::filesystem::path(ZELT_SOURCE_DIR) / "data";

// A design as the program computes it from accepted answers.
DesignState computed(double selection, float supply, float input, float gain, float tolerance) {
  DesignState s;
  s.selection = selection;
  s.supplyVoltage = supply;
  s.inputMax = input;
  s.gain = gain;
  s.tolerance = tolerance;
  s.opAmpModel = input >= 0.001f ? "NE531N" : "LF351N";
  HeadlessHost host;
  Console console(host);
  computeComponents(console, s, kDataDir);
  return s;
}

DesignReport reportOf(const DesignState& s) {
  auto table = RecordFile::open(kDataDir / standardValueTableName(s.tolerance));
  EXPECT_TRUE(table);
  auto report = makeDesignReport(s, *table);
  EXPECT_TRUE(report);
  return *report;
}

// The ordinary example's real gain and better pair are checked as the
// command prints them (DesignCommand.OrdinaryExampleRealGainAndBetterPair).

TEST(DesignReport, NoBetterPairWhenTheRoundedOneIsExact) {
  // Gain 2: R2 and R3 both round to 27 K, which is exact.
  const DesignReport r = reportOf(computed(1, 15, 1, 2, 10));
  EXPECT_EQ(r.realGain.gain, 2);
  EXPECT_EQ(r.realGain.errorPercent, 0);
  EXPECT_FALSE(r.betterPair);
}

TEST(DesignReport, WorstCaseOverTheTableClass) {
  // 1 + R2/R3 × (1 ∓ t)/(1 ± t), worked out by hand from the rounded pair.
  struct Case {
    float tolerance;
    int percent;
    float r2, r3, lowest, highest;
  } cases[] = {
      {10, 10, 220000, 27000, 7.666667f, 10.958848f}, {5, 5, 220000, 24000, 9.293651f, 11.131579f},
      {1, 1, 226000, 24900, 9.896576f, 10.259665f},   {0, 1, 226000, 24900, 9.896576f, 10.259665f},
      {7, 1, 226000, 24900, 9.896576f, 10.259665f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tolerance);
    const DesignState s = computed(1, 15, 1, 10, c.tolerance);
    ASSERT_EQ(s.r2, c.r2);
    ASSERT_EQ(s.r3, c.r3);
    const DesignReport r = reportOf(s);
    EXPECT_EQ(r.worstCase.tolerancePercent, c.percent);
    EXPECT_NEAR(r.worstCase.lowestGain, c.lowest, 1e-5);
    EXPECT_NEAR(r.worstCase.highestGain, c.highest, 1e-5);
    EXPECT_EQ(r.worstCase.outputLimit, 14);
    EXPECT_FALSE(r.worstCase.clips);
  }
}

TEST(DesignReport, WorstCaseOutputAgainstEachPartsLimit) {
  // At the highest gain 10.96 × 1 V stays under 15 − 1 V. The LF351N stops
  // 1.5 V under its supply: 7.65 V passes 9 − 1.5 V though not 9 − 1 V.
  const DesignReport ne = reportOf(computed(1, 15, 1, 10, 10));
  EXPECT_NEAR(ne.worstCase.outputAtHighest, 10.958848f, 1e-5);
  EXPECT_FALSE(ne.worstCase.clips);
  const DesignReport clipped = reportOf(computed(1, 12, 1, 20, 1));
  EXPECT_EQ(clipped.worstCase.outputLimit, 11);
  EXPECT_TRUE(clipped.worstCase.clips);
  const DesignReport lf = reportOf(computed(2, 9, 0.0009f, 8000, 5));
  EXPECT_EQ(lf.worstCase.outputLimit, 7.5f);
  // R2 1 MΩ, R3 130 Ω: the highest gain 8503.024 × 0.9 mV.
  EXPECT_NEAR(lf.worstCase.outputAtHighest, 7.652722f, 1e-5);
  EXPECT_TRUE(lf.worstCase.clips);
}

TEST(ClosestPair, SmallTable) {
  // Ratio 4 wanted: 40/10 is exact, 400/100 too; the pair nearer the ideal
  // values wins the tie, whichever comes first in the table.
  const std::vector<float> values{10, 12, 33, 40, 100, 120, 330, 400};
  const BetterPair near = closestPair(values, 5, {0, 300, 90});
  EXPECT_EQ(near.resistors.r2, 400);
  EXPECT_EQ(near.resistors.r3, 100);
  const BetterPair low = closestPair(values, 5, {0, 35, 11});
  EXPECT_EQ(low.resistors.r2, 40);
  EXPECT_EQ(low.resistors.r3, 10);
  EXPECT_EQ(low.gain.gain, 5);
  // Nothing exact: 33/10 (gain 4.3) beats 40/12 (4.333) for a wanted 4.3.
  const BetterPair inexact = closestPair(values, 4.3f, {0, 33, 10});
  EXPECT_EQ(inexact.resistors.r2, 33);
  EXPECT_EQ(inexact.resistors.r3, 10);
}

TEST(DesignReport, DamagedTableGivesNoReport) {
  testing::TempDir dir;
  testing::writeBytes(dir / "1RESARY.DAT", std::string(12, '\0'));
  auto table = RecordFile::open(dir / "1RESARY.DAT");
  ASSERT_TRUE(table);
  EXPECT_FALSE(makeDesignReport(computed(1, 15, 1, 10, 1), *table));
}

}  // namespace
}  // namespace zelt
