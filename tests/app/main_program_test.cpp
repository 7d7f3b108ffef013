// The main loop: the menu's dispatch, the way back to the menu, a fresh state
// at every pass.
#include "app/main_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/golden.h"
#include "tests/program_run.h"

namespace zelt {
namespace {

using testing::HeadlessRun;
using testing::ProgramRun;
using testing::rowText;

TEST(MainLoop, SelectionThreeClearsAndExitsWithZero) {
  ProgramRun p;
  ASSERT_EQ(p.start("{Enter}3{Enter}"), HeadlessRun::End::Exited);
  EXPECT_EQ(p.exitStatus, 0);
  testing::expectGolden("after_selection_3", p.console.screen());
}

enum class Outcome { Design, End, Refusal };

struct MenuCase {
  const char* answer;
  Outcome outcome;
  double selection;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << '"' << c.answer << '"'; }

class MenuAnswers : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuAnswers, Dispatch) {
  const MenuCase mc = GetParam();
  ProgramRun p;
  // After the answer the next screen waits for a key: the refusal screen,
  // the entry form, or nothing (the program ended).
  p.start(std::string("{Enter}") + mc.answer + "{Enter}");
  const TextScreen& s = p.console.screen();
  switch (mc.outcome) {
    case Outcome::End:
      EXPECT_EQ(p.end, HeadlessRun::End::Exited);
      break;
    case Outcome::Refusal:
      EXPECT_EQ(p.end, HeadlessRun::End::WaitingForKey);
      EXPECT_EQ(rowText(s, 11, 18, 59), "You must select 1 to 3 from the MAIN MENU.");
      break;
    case Outcome::Design:
      EXPECT_NE(rowText(s, 11, 18, 59), "You must select 1 to 3 from the MAIN MENU.");
      EXPECT_NE(p.end, HeadlessRun::End::Exited);
      break;
  }
  EXPECT_EQ(p.state.selection, mc.selection);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuAnswers,
    ::testing::Values(MenuCase{"1", Outcome::Design, 1}, MenuCase{"1.0", Outcome::Design, 1},
                      MenuCase{"  1  ", Outcome::Design, 1}, MenuCase{"1abc", Outcome::Design, 1},
                      MenuCase{"0.1E1", Outcome::Design, 1}, MenuCase{"&H1", Outcome::Design, 1},
                      MenuCase{"2", Outcome::Design, 2}, MenuCase{"2.0", Outcome::Design, 2},
                      MenuCase{"3", Outcome::End, 3}, MenuCase{"3.0", Outcome::End, 3},
                      MenuCase{"", Outcome::Refusal, 0}, MenuCase{"4", Outcome::Refusal, 4},
                      MenuCase{"0", Outcome::Refusal, 0}, MenuCase{"m", Outcome::Refusal, 0},
                      MenuCase{"-1", Outcome::Refusal, -1}, MenuCase{"1 0", Outcome::Refusal, 10},
                      MenuCase{"1.0000001", Outcome::Refusal, 1.0000001}));

// The loop alone goes back to the menu: after M in the form nothing is
// computed (no table is opened: there is none) and nothing drawn; after a
// table that cannot be used, its notice, then the menu. Neither design is
// told to whoever watches the computed designs.
TEST(MainLoop, AnswerMAndAnUnusableTableGoBackToTheMenu) {
  struct Case {
    const char* name;
    const char* keys;
    int bells;
  } cases[] = {
      {"M for the supply", "{Enter}1{Enter}M{Enter}", 0},
      {"m for the tolerance", "{Enter}2{Enter}15{Enter}1{Enter}10{Enter}m{Enter}", 0},
      {"no table", "{Enter}1{Enter}15{Enter}1{Enter}10{Enter}{Enter}{Enter}", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRun r;
    DesignState state;
    int told = 0;
    ASSERT_EQ(r.run(c.keys,
                    [&](Console& con) {
                      runMainProgram(con, state, "/nonexistent", [&](const DesignState&) { ++told; });
                    }),
              HeadlessRun::End::WaitingForKey);
    EXPECT_EQ(rowText(r.console.screen(), 6, 36, 44), "MAIN MENU");
    EXPECT_EQ(r.console.graphics(), nullptr);
    EXPECT_EQ(r.host.bells(), c.bells);
    EXPECT_EQ(told, 0);
  }
}

// The tables' folder is looked up at the first design and kept: the title
// waits for no lookup, and no later pass looks again.
TEST(MainLoop, TablesAreLookedUpAtTheFirstDesignOnce) {
  const std::string design = "1{Enter}15{Enter}1{Enter}10{Enter}10{Enter}";
  struct Case {
    const char* name;
    std::string keys;
    int lookups;
  } cases[] = {
      {"the title", "", 0},
      {"M in the form", "{Enter}1{Enter}M{Enter}", 0},
      {"one design", "{Enter}" + design, 1},
      {"two designs", "{Enter}" + design + "{Enter}" + design, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessRun r;
    DesignState state;
    int lookups = 0;
    const auto findTables = [&] {
      ++lookups;
      return std::filesystem::path(ZELT_SOURCE_DIR "/data");
    };
    ASSERT_EQ(r.run(c.keys, [&](Console& con) { runMainProgram(con, state, findTables); }),
              HeadlessRun::End::WaitingForKey);
    EXPECT_EQ(lookups, c.lookups);
    // A design ends at its result, from the tables found.
    EXPECT_EQ(r.console.graphics() != nullptr, c.lookups > 0);
  }
}

TEST(MainLoop, RefusalReturnsToAFreshMenu) {
  ProgramRun p;
  ASSERT_EQ(p.start("{Enter}4{Enter}ok{Enter}"), HeadlessRun::End::WaitingForKey);
  testing::expectGolden("main_menu", p.console.screen());
  EXPECT_EQ(p.state, DesignState{});
}

TEST(MainLoop, StateIsResetAtEveryPass) {
  ProgramRun p;
  p.state.gain = 5;
  p.state.opAmpModel = "LF351N";
  p.state.returnToMenu = true;
  p.start("{Enter}7{Enter}{Enter}");
  DesignState fresh;
  EXPECT_EQ(p.state, fresh);
}

}  // namespace
}  // namespace zelt
