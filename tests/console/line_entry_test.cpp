// The line editor's keys, taking the answer from a line, and the echo of a
// line entry on the screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/answer.h"
#include "console/console.h"
#include "console/line_buffer.h"
#include "tests/headless_run.h"
#include "host/testing/key_script.h"

namespace zelt {
namespace {

using testing::rowText;

struct EditCase {
  const char* keys;
  const char* text;
  std::size_t position;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.keys; }

class LineEditorKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorKeys, EditTheBuffer) {
  LineBuffer line;
  for (const Key& k : parseKeyScript(GetParam().keys)) line.apply(k);
  EXPECT_EQ(line.text(), GetParam().text);
  EXPECT_EQ(line.position(), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineEditorKeys,
    ::testing::Values(EditCase{"abc", "abc", 3}, EditCase{"abc{Left}{Left}x", "axc", 2},  // overwrite
                      EditCase{"abc{Left}{Left}{Ins}x", "axbc", 2},                       // insert
                      EditCase{"abc{Left}{Ins}{Ins}x", "abx", 3},                         // toggled back off
                      EditCase{"abc{Backspace}", "ab", 2}, EditCase{"abc{Left}{Backspace}", "ac", 1},
                      EditCase{"abc{Home}{Backspace}", "bc", 0},  // deletes at position 0
                      EditCase{"abc{Home}{Del}", "bc", 0}, EditCase{"abc{Del}", "abc", 3},
                      EditCase{"ab{Right}", "ab ", 3},  // Right at the end adds a blank
                      EditCase{"abc{Home}{Right}", "abc", 1}, EditCase{"abc{Home}{End}", "abc", 3},
                      EditCase{"{Left}{Home}", "", 0}, EditCase{"one two{Ctrl+Left}", "one two", 4},
                      EditCase{"one, two{Ctrl+Left}{Ctrl+Left}", "one, two", 0},
                      EditCase{"one  two{Home}{Ctrl+Right}", "one  two", 5},
                      EditCase{"one{Home}{Ctrl+Right}{Ctrl+Right}", "one", 3},
                      EditCase{"abcdef{Left}{Left}{Left}{Ctrl+End}", "abc", 3}, EditCase{"abc{Esc}", "", 0},
                      EditCase{"ab{Tab}", "ab      ", 8}, EditCase{"12345678{Tab}", "12345678        ", 16},
                      EditCase{"a{Up}{Down}{F1}{Char:1}{Unknown}", "a", 1}));

TEST(LineEditorKeys, KeysWithoutMeaningBeepFunctionKeysDoNot) {
  LineBuffer line;
  EXPECT_EQ(line.apply(Key::named(KeyName::Up)), EditResult::Beep);
  EXPECT_EQ(line.apply(Key::named(KeyName::Down)), EditResult::Beep);
  EXPECT_EQ(line.apply(Key::named(KeyName::Unknown)), EditResult::Beep);
  EXPECT_EQ(line.apply(Key::character(1)), EditResult::Beep);
  EXPECT_EQ(line.apply(Key::named(KeyName::F5)), EditResult::Ignored);
  EXPECT_EQ(line.apply(Key::named(KeyName::Enter)), EditResult::Enter);
  EXPECT_EQ(line.apply(Key::named(KeyName::CtrlC)), EditResult::Break);
}

TEST(LineEditorKeys, LineIsLimitedTo255Characters) {
  LineBuffer line;
  for (int i = 0; i < 255; ++i) ASSERT_EQ(line.apply(Key::character('a')), EditResult::Changed);
  EXPECT_EQ(line.apply(Key::character('b')), EditResult::Beep);
  EXPECT_EQ(line.apply(Key::named(KeyName::Right)), EditResult::Beep);
  line.apply(Key::named(KeyName::Home));
  EXPECT_EQ(line.apply(Key::character('c')), EditResult::Changed);  // overwriting does not grow
  line.apply(Key::named(KeyName::Ins));
  EXPECT_EQ(line.apply(Key::character('d')), EditResult::Beep);
  EXPECT_EQ(line.text().size(), 255u);
  EXPECT_EQ(line.text()[0], 'c');
}

// Tab enters all its blanks or, when they would pass 255, none: the line
// and its echo stay as they were.
TEST(LineEditorKeys, TabPastTheLimitIsRefusedWhole) {
  struct TabCase {
    std::size_t length;    // characters typed first
    std::size_t position;  // then moved to
    bool insert;
    bool refused;
    std::size_t after;  // the position after the Tab
  };
  const TabCase cases[] = {
      {250, 250, false, true, 250},  {248, 248, false, true, 248},  // to 256
      {247, 247, false, false, 248}, {255, 248, false, true, 248}, {255, 240, false, false, 248},
      {247, 0, true, false, 8},      {248, 0, true, true, 0},      {252, 250, true, true, 250},
  };
  for (const TabCase& c : cases) {
    LineBuffer line;
    for (std::size_t i = 0; i < c.length; ++i) line.apply(Key::character('a'));
    line.apply(Key::named(KeyName::Home));
    for (std::size_t i = 0; i < c.position; ++i) line.apply(Key::named(KeyName::Right));
    if (c.insert) line.apply(Key::named(KeyName::Ins));
    const std::string before = line.text();
    const EditResult result = line.apply(Key::named(KeyName::Tab));
    SCOPED_TRACE(::testing::Message() << c.length << " at " << c.position << (c.insert ? " insert" : ""));
    EXPECT_EQ(line.position(), c.after);
    if (c.refused) {
      EXPECT_EQ(result, EditResult::Beep);
      EXPECT_EQ(line.text(), before);
    } else {
      EXPECT_EQ(result, EditResult::Changed);
      EXPECT_LE(line.text().size(), LineBuffer::kMaxLength);
    }
  }
}

struct AnswerCase {
  const char* line;
  const char* answer;  // nullptr: refused
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class TakingTheAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TakingTheAnswer, FromTheLine) {
  auto got = takeAnswer(GetParam().line);
  if (GetParam().answer == nullptr) {
    EXPECT_FALSE(got.has_value()) << *got;
  } else {
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, GetParam().answer);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TakingTheAnswer,
                         ::testing::Values(AnswerCase{"", ""}, AnswerCase{"   ", ""}, AnswerCase{"12", "12"},
                                           AnswerCase{"  12  ", "12"}, AnswerCase{"7 x  ", "7 x"},
                                           AnswerCase{"  \"1,2\"  ", "1,2"}, AnswerCase{"\"abc ", "abc "},
                                           AnswerCase{"\" a \"", " a "}, AnswerCase{"\"\"", ""},
                                           AnswerCase{"1,2", nullptr}, AnswerCase{",", nullptr},
                                           AnswerCase{"\"ab\"x", nullptr}, AnswerCase{"\"ab\",", nullptr},
                                           AnswerCase{"a\"b\"", "a\"b\""}));

// The answer of a line entry at the row and column, after the prompt, with
// the keys typed.
std::string readLineAt(testing::HeadlessRun& run, std::string_view keys, int row, int col,
                       std::string_view prompt = "") {
  std::string answer;
  run.run(keys, [&](Console& c) {
    c.moveCursor(row, col);
    answer = c.readLine(prompt);
  });
  return answer;
}

TEST(ReadLine, ReturnsTheAnswerAndEndsTheLine) {
  testing::HeadlessRun run;
  EXPECT_EQ(readLineAt(run, "  \"1,2\"  {Enter}", 5, 10, "Q? "), "1,2");
  EXPECT_EQ(rowText(run.console.screen(), 5, 10, 21), "Q?   \"1,2\"  ");
  EXPECT_EQ(run.console.screen().cursorRow(), 6);
  EXPECT_EQ(run.console.screen().cursorCol(), 1);
  EXPECT_EQ(run.console.screen().cursorShape(), CursorShape::Hidden);
}

TEST(ReadLine, CommaAsksAgainBelowWithRedoFromStart) {
  testing::HeadlessRun run;
  EXPECT_EQ(readLineAt(run, "1,2{Enter}5{Enter}", 5, 1, "N="), "5");
  const TextScreen& s = run.console.screen();
  EXPECT_EQ(rowText(s, 5, 1, 5), "N=1,2");
  EXPECT_EQ(rowText(s, 6), std::string(80, ' '));
  EXPECT_EQ(rowText(s, 7, 1, 15), "Redo from start");
  EXPECT_EQ(rowText(s, 8, 1, 3), "N=5");
}

TEST(ReadLine, EchoFromRow25WrapsAndScrolls) {
  testing::HeadlessRun run;
  run.run(std::string(30, 'x') + "{Backspace}{Enter}", [&](Console& c) {
    c.setColors(15, 1);
    c.moveCursor(1, 1);
    c.printText("top", false);
    c.moveCursor(2, 1);
    c.printText("second", false);
    c.moveCursor(25, 55);
    c.readLine("");
  });
  const TextScreen& s = run.console.screen();
  // The 27th character ended the line on row 25: rows 1-24 moved up once for
  // it, and once more for the line end after Enter on row 24.
  EXPECT_EQ(rowText(s, 25, 55, 80), std::string(26, 'x'));
  EXPECT_EQ(rowText(s, 23, 1, 5), "xxx  ");
  EXPECT_EQ(rowText(s, 24), std::string(80, ' '));
  EXPECT_EQ(rowText(s, 1, 1, 6), "      ");
  EXPECT_EQ(s.cursorRow(), 24);
}

TEST(ReadLine, EscAndBackspaceBlankTheirEcho) {
  testing::HeadlessRun run;
  EXPECT_EQ(readLineAt(run, "hello{Esc}ab{Backspace}{Enter}", 3, 10), "a");
  EXPECT_EQ(rowText(run.console.screen(), 3, 10, 15), "a     ");
}

TEST(ReadLine, OverlongLineBeepsAndKeepsItsLength) {
  testing::HeadlessRun run;
  EXPECT_EQ(readLineAt(run, std::string(256, '7') + "{Enter}", 1, 1), std::string(255, '7'));
  EXPECT_EQ(run.host.bells(), 1);
}

TEST(ReadLine, CursorShapeFollowsInsertMode) {
  testing::HeadlessRun run;
  run.run("a{Ins}", [&](Console& c) { c.readLine(""); });
  EXPECT_EQ(run.end, testing::HeadlessRun::End::WaitingForKey);
  EXPECT_EQ(run.console.screen().cursorShape(), CursorShape::HalfBlock);
  EXPECT_EQ(run.console.screen().cursorCol(), 2);
}

TEST(ReadLine, CtrlCShowsBreakAfterTheTextAndExitsWithZero) {
  testing::HeadlessRun run;
  readLineAt(run, "12{Home}{Ctrl+C}", 4, 20);
  EXPECT_EQ(run.end, testing::HeadlessRun::End::Exited);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(rowText(run.console.screen(), 4, 20, 28), "12*Break*");
}

TEST(KeyQueue, TypeAheadGoesToWhicheverAsksNext) {
  testing::HeadlessRun run;
  std::string first, polled, second;
  run.console.keys().push(Key::character('a'));
  run.console.keys().push(Key::named(KeyName::Enter));
  run.console.keys().push(Key::character('y'));
  run.console.keys().push(Key::character('b'));
  run.console.keys().push(Key::named(KeyName::Enter));
  run.run("", [&](Console& c) {
    first = c.readLine("");
    polled = c.pollKey();
    second = c.readLine("");
  });
  EXPECT_EQ(first, "a");
  EXPECT_EQ(polled, "y");
  EXPECT_EQ(second, "b");
  EXPECT_EQ(run.console.pollKey(), "");
}

}  // namespace
}  // namespace zelt
