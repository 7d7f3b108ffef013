#include "design/component_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

#include "base/extended.h"
#include "tests/design_inputs.h"
#include "tests/golden.h"
#include "tests/headless_run.h"
#include "host/testing/screen_dump.h"
#include "tests/table_fixtures.h"
#include "base/bit_cast.h"

namespace zelt {
namespace {

using testing::bits;
using testing::design;
using testing::HeadlessRun;
using testing::TempDir;
using End = HeadlessRun::End;

const std::filesystem::path kDataDir = std::filesystem::path(ZELT_SOURCE_DIR) / "data";

float fromBits(std::uint32_t b) { return zelt::bitCast<float>(b); }

// Computes the design on the headless host from the tables in data/, the
// computation answering that it went through; how the run ended.
End compute(DesignState& s, RecordFileLog* log = nullptr) {
  HeadlessRun run;
  return run.run("", [&](Console& con) { EXPECT_TRUE(computeComponents(con, s, kDataDir, log)); });
}

TEST(ComputeComponents, DividerCurrentConstantsRoundAsStored) {
  EXPECT_EQ(bits(4e-7f), 0x34D6BF95u);
  EXPECT_EQ(bits(static_cast<float>(Extended{4e-7f} * 100)), 0x3827C5ACu);
}

TEST(ComputeComponents, IdealValuesAndOutputLimitBitForBit) {
  struct Case {
    const char* name;
    DesignState in;
    float outputMax, r3Ideal, r2Ideal, r1Ideal;
  } cases[] = {
      {"ordinary", design("NE531N", 15, 1, 10), 10, 25000, 225000, 22500},
      {"clipping gain accepted", design("NE531N", 12, 1, 20), 11, 25000, 475000, 23750},
      {"output exactly at the limit", design("NE531N", 11, 1, 10), 10, 25000, 225000, 22500},
      {"smallest NE531N input", design("NE531N", 5, 0.001f, 4000), 4, fromBits(0x41C80001), 99975,
       fromBits(0x41C7F334)},
      {"gain just above 1", design("NE531N", 18, 17, 1.0001f), 17, 425000, 42.5f, fromBits(0x4229FBA6)},
      {"LF351N", design("LF351N", 12, 0.0005f, 100), fromBits(0x3D4CCCCD), fromBits(0x461DD40A), 1000000,
       10000},
      {"LF351N with limit", design("LF351N", 5, 0.0009f, 5000), 3.5f, fromBits(0x43480A3E), 1000000, 200},
      // Designs where carrying R1's formula in singles would be one unit off
      // (expected values from an exact model of the stores).
      {"NE531N, R1 needs the wide intermediates",
       design("NE531N", 18, fromBits(0x411409A3), fromBits(0x40B0B4F6)), 17, fromBits(0x4861E335),
       fromBits(0x497F5EF5), fromBits(0x4838FB3A)},
      {"LF351N, R1 needs the wide intermediates", design("LF351N", 12, 0.0001f, fromBits(0x4774A143)),
       fromBits(0x40C8669D), fromBits(0x417F7DF6), 1000000, fromBits(0x417F7CEB)},
      // With 113-bit intermediates R1 would come out one unit higher (0x46D45D81).
      {"NE531N, R1 at 64 bits", design("NE531N", 18, fromBits(0x417D0BF4), fromBits(0x3F89731D)),
       fromBits(0x4187DD2F), fromBits(0x48C10F2F), fromBits(0x46E40B10), fromBits(0x46D45D80)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DesignState s = c.in;
    ASSERT_EQ(compute(s), End::Returned);
    EXPECT_EQ(bits(s.outputMax), bits(c.outputMax)) << s.outputMax;
    EXPECT_EQ(bits(s.r3Ideal), bits(c.r3Ideal)) << s.r3Ideal;
    EXPECT_EQ(bits(s.r2Ideal), bits(c.r2Ideal)) << s.r2Ideal;
    EXPECT_EQ(bits(s.r1Ideal), bits(c.r1Ideal)) << s.r1Ideal;
    EXPECT_FALSE(s.returnToMenu);
  }
}

TEST(ComputeComponents, ToleranceChoosesTheTableByExactValue) {
  struct Case {
    float tolerance;
    const char* file;
  } cases[] = {
      {0, "1RESARY.DAT"},    {1, "1RESARY.DAT"},   {2, "1RESARY.DAT"},  {5, "5RESARY.DAT"},
      {7.5f, "1RESARY.DAT"}, {10, "10RESARY.DAT"}, {-1, "1RESARY.DAT"}, {10.000001f, "1RESARY.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tolerance);
    DesignState s = design("NE531N", 15, 1, 10, c.tolerance);
    RecordFileLog log;
    compute(s, &log);
    EXPECT_EQ(log.opens, std::vector<std::filesystem::path>{kDataDir / c.file});
    EXPECT_EQ(log.closes, 1);
  }
}

std::vector<std::uint64_t> scanThenBack(std::uint64_t stop) {
  std::vector<std::uint64_t> r(stop);
  std::iota(r.begin(), r.end(), 1);
  r.push_back(stop - 1);
  return r;
}

TEST(ComputeComponents, OrdinaryDesignRoundsAgainstTheTenPercentTable) {
  DesignState s = design("NE531N", 15, 1, 10, 10);
  RecordFileLog log;
  compute(s, &log);
  EXPECT_EQ(s.r1, 22000);
  EXPECT_EQ(s.r2, 220000);
  EXPECT_EQ(s.r3, 27000);  // 2000 up against 3000 down
  // E12 from 1 ohm: 22 k is record 53, 27 k 54, 220 k 65, 270 k 66.
  // The table's values are checked first, then each search reads from record 1.
  std::vector<std::uint64_t> expected(std::filesystem::file_size(kDataDir / "10RESARY.DAT") / 8);
  std::iota(expected.begin(), expected.end(), 1);
  for (std::uint64_t stop : {54, 66, 54}) {
    const auto part = scanThenBack(stop);
    expected.insert(expected.end(), part.begin(), part.end());
  }
  EXPECT_EQ(log.reads, expected);
}

TEST(ComputeComponents, OtherModelTextComputesNothingButStillRounds) {
  DesignState s = design("", 15, 1, 10, 5);
  RecordFileLog log;
  compute(s, &log);
  EXPECT_EQ(s.outputMax, 0);
  EXPECT_EQ(s.r1Ideal, 0);
  EXPECT_EQ(s.r2Ideal, 0);
  EXPECT_EQ(s.r3Ideal, 0);
  EXPECT_EQ(log.opens, std::vector<std::filesystem::path>{kDataDir / "5RESARY.DAT"});
  EXPECT_EQ(s.r1, 1);  // 0 is below the table: its first value
}

// Gains the form lets through but no table serves; none of them may hang.
TEST(ComputeComponents, GainsBelowOneEndAtTheTablesEnds) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    DesignState in;
    float r3Ideal, r1Ideal;  // NaN: expect NaN
    float r1, r2, r3;
  } cases[] = {
      // R3 rounds to exactly −R2: the parallel value has no finite result.
      {"LF351N gain 1e-8", design("LF351N", 12, 1, 1e-8f, 1), -1000000, -inf, 1, 1000000, 1},
      {"LF351N gain 0.5", design("LF351N", 12, 1, 0.5f, 1), -2000000, 2000000, 2000000, 1000000, 1},
      {"NE531N gain 0.5", design("NE531N", 12, 1, 0.5f, 10), 25000, -25000, 1, 1, 27000},
      // Not reachable from the form (gain 1 is refused), still no crash.
      {"LF351N gain 1", design("LF351N", 12, 1, 1, 1), inf, std::nanf(""), 22100000, 1000000, 22100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DesignState s = c.in;
    ASSERT_EQ(compute(s), End::Returned);
    EXPECT_EQ(bits(s.r3Ideal), bits(c.r3Ideal)) << s.r3Ideal;
    if (std::isnan(c.r1Ideal)) {
      EXPECT_TRUE(std::isnan(s.r1Ideal)) << s.r1Ideal;
    } else {
      EXPECT_EQ(bits(s.r1Ideal), bits(c.r1Ideal)) << s.r1Ideal;
    }
    EXPECT_EQ(s.r1, c.r1);
    EXPECT_EQ(s.r2, c.r2);
    EXPECT_EQ(s.r3, c.r3);
    EXPECT_FALSE(s.returnToMenu);
  }
}

TEST(ComputeComponents, ComputingNoticeInTheFormsColours) {
  DesignState s = design("NE531N", 15, 1, 10);
  HeadlessRun run;
  // What the form leaves: its instruction line on row 25, colours 15 on 1.
  run.console.setColors(0, 3);
  run.console.moveCursor(25, 1);
  run.console.printText("  instruction line of the form", false);
  run.console.setColors(15, 1);
  ASSERT_EQ(run.run("", [&](Console& con) { EXPECT_TRUE(computeComponents(con, s, kDataDir)); }),
            End::Returned);
  testing::expectGolden("computing_values", run.console.screen());
  EXPECT_EQ(run.host.bells(), 0);
  EXPECT_EQ(run.host.waits(), 0);
}

// A table that cannot be used: the user is told, nothing is created or
// written, and the pass is answered with why.
TEST(ComputeComponents, UnusableTableIsReportedAndSendsThePassToTheMenu) {
  struct Case {
    const char* name;
    void (*prepare)(const TempDir&);
    const char* tableDir;  // inside the temporary directory
  } cases[] = {
      {"missing", [](const TempDir&) {}, ""},
      {"empty", [](const TempDir& d) { testing::writeBytes(d / "5RESARY.DAT", ""); }, ""},
      {"truncated", [](const TempDir& d) { testing::writeBytes(d / "5RESARY.DAT", std::string(12, '\x40')); },
       ""},
      {"a directory", [](const TempDir& d) { std::filesystem::create_directory(d / "5RESARY.DAT"); }, ""},
      {"no table directory", [](const TempDir&) {}, "absent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.prepare(dir);
    const auto contents = dir.contents();
    const auto tableDir = dir.path() / c.tableDir;
    DesignState s = design("NE531N", 15, 1, 10, 5);
    s.r1 = s.r2 = s.r3 = -7;

    HeadlessRun waiting;
    // It stops at the notice, waiting for Enter: no outcome to look at yet.
    ASSERT_EQ(waiting.run("", [&](Console& con) { static_cast<void>(computeComponents(con, s, tableDir)); }),
              End::WaitingForKey);
    testing::expectGolden("unusable_table", waiting.console.screen());
    EXPECT_EQ(waiting.host.bells(), 1);

    s = design("NE531N", 15, 1, 10, 5);
    s.r1 = s.r2 = s.r3 = -7;
    HeadlessRun run;
    Result<> computed = Done{};
    ASSERT_EQ(run.run("{Enter}", [&](Console& con) { computed = computeComponents(con, s, tableDir); }),
              End::Returned);
    EXPECT_FALSE(computed);
    EXPECT_EQ(s.r1, -7);
    EXPECT_EQ(s.r2, -7);
    EXPECT_EQ(s.r3, -7);
    EXPECT_EQ(run.host.bells(), 1);
    EXPECT_EQ(run.host.pending(), 0u);
    EXPECT_EQ(dir.contents(), contents);
  }
}

}  // namespace
}  // namespace zelt
