// What the window shows: the screen's picture with the line-entry cursor,
// and where it sits, scaled by whole factors, in a window of any size.
#include "host/shared/window_picture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/main_program.h"
#include "headless_run.h"
#include "console/cp437_font.h"

namespace zelt {
namespace {

using Pixel = std::tuple<int, int, int>;  // x, y, colour

// The pixels of `b` that differ from `a`.
std::vector<Pixel> changed(const IndexedImage& a, const IndexedImage& b) {
  std::vector<Pixel> out;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (a.at(x, y) != b.at(x, y)) out.emplace_back(x, y, b.at(x, y));
  return out;
}

// Rows `top` to `bottom` of the cell at (row, col) in one colour.
std::vector<Pixel> cellRows(int row, int col, int top, int bottom, int colour) {
  std::vector<Pixel> out;
  for (int y = (row - 1) * 16 + top; y <= (row - 1) * 16 + bottom; ++y)
    for (int x = (col - 1) * 8; x < col * 8; ++x) out.emplace_back(x, y, colour);
  return out;
}

// The program from its start, stopped where the script runs out.
struct ProgramRun : testing::HeadlessRun {
  DesignState state;
  explicit ProgramRun(std::string_view script) {
    run(script, [&](Console& c) { runMainProgram(c, state, ZELT_SOURCE_DIR "/data"); });
  }
  IndexedImage screen() const { return screenPicture(console, cp437Font()); }
  IndexedImage window() const { return windowPicture(console, cp437Font()); }
};

TEST(WindowPicture, CursorIsDrawnInTheColourOfTheNextTypedCharacter) {
  struct Case {
    const char* what;
    const char* script;
    std::vector<Pixel> cursor;
  };
  const std::vector<Case> cases = {
      // White on blue at the title's prompt and the menu's answer field.
      {"title", "", cellRows(25, 55, 13, 14, 15)},
      {"menu", "{Enter}", cellRows(15, 40, 13, 14, 15)},
      {"insert mode", "{Enter}{Ins}", cellRows(15, 40, 8, 15, 15)},
      {"insert mode off again", "{Enter}{Ins}{Ins}", cellRows(15, 40, 13, 14, 15)},
      {"after typing", "{Enter}12", cellRows(15, 42, 13, 14, 15)},
      // Yellow below the result panel on the graphics screen.
      {"result", "{Enter}1{Enter}15{Enter}1{Enter}10{Enter}10{Enter}", cellRows(30, 61, 13, 14, 14)},
  };
  for (const Case& c : cases) {
    const ProgramRun r(c.script);
    ASSERT_EQ(r.end, testing::HeadlessRun::End::WaitingForKey) << c.what;
    EXPECT_EQ(changed(r.screen(), r.window()), c.cursor) << c.what;
  }
}

TEST(WindowPicture, CursorPastTheLastColumnShowsInTheLastOne) {
  testing::HeadlessRun r;
  r.console.setColors(14, 1);
  r.console.moveCursor(3, 81);
  r.console.screen().setCursorShape(CursorShape::HalfBlock);
  EXPECT_EQ(changed(screenPicture(r.console, cp437Font()), windowPicture(r.console, cp437Font())),
            cellRows(3, 80, 8, 15, 14));
}

TEST(WindowPicture, HiddenCursorLeavesThePictureAlone) {
  testing::HeadlessRun r;
  r.console.printText("12", false);
  ASSERT_EQ(r.console.screen().cursorShape(), CursorShape::Hidden);
  EXPECT_EQ(windowPicture(r.console, cp437Font()), screenPicture(r.console, cp437Font()));
}

TEST(WindowPicture, PlacedByTheLargestWholeFactorAndCentred) {
  struct Case {
    int pw, ph, ww, wh;
    Placement expected;
  };
  const std::vector<Case> cases = {
      {640, 480, 640, 480, {1, 0, 0}},       // the smallest window
      {640, 400, 640, 480, {1, 0, 40}},      // text screen letterboxed
      {640, 480, 1280, 960, {2, 0, 0}},
      {640, 400, 1280, 960, {2, 0, 80}},
      {640, 480, 1279, 959, {1, 319, 239}},  // one pixel short of twice
      {640, 480, 1000, 700, {1, 180, 110}},
      {640, 400, 1000, 700, {1, 180, 150}},
      {640, 480, 1920, 1080, {2, 320, 60}},  // height decides
      {640, 400, 1920, 1200, {3, 0, 0}},
      {640, 480, 2600, 1000, {2, 660, 20}},
      {640, 480, 600, 400, {1, -20, -40}},   // too small: centred, cut on every side
  };
  for (const Case& c : cases)
    EXPECT_EQ(placePicture(c.pw, c.ph, c.ww, c.wh), c.expected) << c.pw << "x" << c.ph << " in " << c.ww << "x" << c.wh;
}

}  // namespace
}  // namespace zelt
