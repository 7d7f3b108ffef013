// The graphics screen as pictures: sixel and kitty bytes read back, the
// scaling to other cell sizes, and what is sent again after a change.
#include <gtest/gtest.h>

#include <map>

#include "app/main_program.h"
#include "golden.h"
#include "headless_run.h"
#include "host/pictures/kitty_graphics.h"
#include "host/pictures/kitty_output.h"
#include "host/pictures/picture_scale.h"
#include "host/shared/png_file.h"
#include "host/pictures/sixel_encoder.h"
#include "host/pictures/sixel_output.h"
#include "sixel_decoder.h"

namespace zelt {
namespace {

const std::string kDesign = "{Enter}1{Enter}15{Enter}1{Enter}10{Enter}10{Enter}";

// The result of a whole design pass, waiting at row 30 for Enter.
struct ResultScreen {
  testing::HeadlessRun run;
  DesignState state;
  explicit ResultScreen(const std::string& extra = "") {
    run.run(kDesign + extra, [&](Console& c) { runMainProgram(c, state, ZELT_SOURCE_DIR "/data"); });
  }
  const GraphicsScreen& pixels() const { return *run.console.graphics(); }
  GraphicsFrame frame(TermSize size = {30, 80}) const { return {pixels(), run.console.screen(), size}; }
};

IndexedImage pictureRows(const GraphicsScreen& g) {
  return cropPicture(graphicsPicture(g), 0, 0, kGraphicsWidth, kPictureRows * kGlyphHeight);
}

// Every pixel of `image` decoded from `sixel` at (x0, y0) in the colour it has.
void expectSixelShows(const std::string& sixel, const IndexedImage& image) {
  const auto d = testing::decodeSixel(sixel);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->transparent);
  EXPECT_EQ(d->rasterWidth, image.width);
  EXPECT_EQ(d->rasterHeight, image.height);
  EXPECT_EQ(d->width, image.width);
  EXPECT_EQ(d->height, image.height) << "painted below the picture";
  int wrong = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const int reg = d->at(x, y);
      ASSERT_GE(reg, 0) << "pixel (" << x << ", " << y << ") left unpainted";
      const Rgb want = kPalette[image.at(x, y)];
      const auto got = d->colours[static_cast<std::size_t>(reg)];
      ASSERT_TRUE(got);
      // Per cent levels are as near as sixel can say: 67 % is 171.
      wrong += std::abs(got->r - want.r) > 1 || std::abs(got->g - want.g) > 1 || std::abs(got->b - want.b) > 1;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(SixelEncoder, PercentLevelsAreTheNearest) {
  EXPECT_EQ(sixelPercent(0), 0);
  EXPECT_EQ(sixelPercent(85), 33);
  EXPECT_EQ(sixelPercent(170), 67);
  EXPECT_EQ(sixelPercent(255), 100);
}

TEST(SixelEncoder, ResultPictureDecodesToTheScreenPixels) {
  ResultScreen r;
  const IndexedImage rows = pictureRows(r.pixels());
  const std::string sixel = encodeSixel(rows);
  expectSixelShows(sixel, rows);
  EXPECT_LT(sixel.size(), 40000u);
}

// Heights that leave the last band of six part full, widths of one pixel,
// all sixteen colours.
TEST(SixelEncoder, OddSizesAndEveryColour) {
  for (auto [w, h] : {std::pair{1, 1}, {3, 7}, {16, 16}, {8, 13}, {41, 6}}) {
    IndexedImage image{w, h, {}};
    for (int i = 0; i < w * h; ++i) image.pixels.push_back(static_cast<std::uint8_t>((i * 7 + i / 3) % 16));
    expectSixelShows(encodeSixel(image), image);
  }
}

struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::string payload;
};

std::vector<KittyCommand> kittyCommands(std::string_view bytes) {
  std::vector<KittyCommand> out;
  for (std::size_t at = bytes.find("\x1b_G"); at != std::string_view::npos; at = bytes.find("\x1b_G", at)) {
    const std::size_t end = bytes.find("\x1b\\", at);
    if (end == std::string_view::npos) break;
    const std::string_view body = bytes.substr(at + 3, end - at - 3);
    const std::size_t semi = body.find(';');
    KittyCommand c;
    std::string_view keys = body.substr(0, semi);
    while (!keys.empty()) {
      const std::size_t comma = keys.find(',');
      const std::string_view kv = keys.substr(0, comma);
      c.keys[std::string(kv.substr(0, kv.find('=')))] = std::string(kv.substr(kv.find('=') + 1));
      keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
    }
    if (semi != std::string_view::npos) c.payload = std::string(body.substr(semi + 1));
    out.push_back(c);
    at = end;
  }
  return out;
}

std::string unbase64(std::string_view text) {
  std::string out;
  std::uint32_t v = 0;
  int bits = 0;
  for (char ch : text) {
    int d = ch >= 'A' && ch <= 'Z' ? ch - 'A' : ch >= 'a' && ch <= 'z' ? ch - 'a' + 26 : ch >= '0' && ch <= '9' ? ch - '0' + 52
            : ch == '+' ? 62 : ch == '/' ? 63 : -1;
    if (d < 0) continue;
    v = (v << 6) | static_cast<std::uint32_t>(d);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((v >> bits) & 0xFF);
    }
  }
  return out;
}

TEST(KittyGraphics, Base64OfEveryRemainder) {
  EXPECT_EQ(base64(""), "");
  EXPECT_EQ(base64("f"), "Zg==");
  EXPECT_EQ(base64("fo"), "Zm8=");
  EXPECT_EQ(base64("foo"), "Zm9v");
  EXPECT_EQ(base64(std::string("\xff\x00\x7f", 3)), "/wB/");
}

// The payload, put together from its chunks, is the PNG; the PNG is the screen.
TEST(KittyGraphics, PayloadIsThePngInChunks) {
  ResultScreen r;
  const IndexedImage rows = pictureRows(r.pixels());
  const std::string png = encodePng(rows);
  const std::vector<KittyCommand> cmds = kittyCommands(kittyPlacePng(png, 1, 80, 29, 0));
  ASSERT_GT(cmds.size(), 1u) << "the result picture fits in one chunk: the chunking is untested";
  std::string payload;
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    EXPECT_LE(cmds[i].payload.size(), kKittyChunk);
    EXPECT_EQ(cmds[i].keys.at("m"), i + 1 < cmds.size() ? "1" : "0");
    payload += cmds[i].payload;
  }
  const auto& first = cmds.front().keys;
  EXPECT_EQ(first.at("a"), "T");
  EXPECT_EQ(first.at("f"), "100");
  EXPECT_EQ(first.at("c"), "80");
  EXPECT_EQ(first.at("r"), "29");
  EXPECT_EQ(first.at("C"), "1");
  EXPECT_EQ(first.at("q"), "2");
  EXPECT_EQ(unbase64(payload), png);
  const auto decoded = decodePng(unbase64(payload));
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(*decoded == toRgb(rows));
}

// A one-pixel line of the brightest colour over dark ground, at every
// position and in both directions, is still there after shrinking.
TEST(PictureScale, ShrinkingKeepsEveryThinLine) {
  for (auto [w, h] : {std::pair{48, 96}, {40, 80}, {56, 112}, {63, 100}}) {
    for (int at = 0; at < 64; ++at) {
      IndexedImage vertical{64, 128, std::vector<std::uint8_t>(64 * 128, 1)};
      IndexedImage horizontal = vertical;
      for (int i = 0; i < 128; ++i) vertical.pixels[static_cast<std::size_t>(i * 64 + at)] = 15;
      for (int i = 0; i < 64; ++i) horizontal.pixels[static_cast<std::size_t>(at * 2 * 64 + i)] = 15;
      const IndexedImage v = scalePicture(vertical, w, h), hz = scalePicture(horizontal, w, h);
      int vColumns = 0, hRows = 0;
      for (int x = 0; x < w; ++x) vColumns += v.at(x, h / 2) == 15;
      for (int y = 0; y < h; ++y) hRows += hz.at(w / 2, y) == 15;
      EXPECT_GE(vColumns, 1) << w << "x" << h << " column " << at;
      EXPECT_GE(hRows, 1) << w << "x" << h << " row " << at * 2;
      EXPECT_LE(vColumns, 2);
      EXPECT_LE(hRows, 2);
    }
  }
}

TEST(PictureScale, SameSizeIsTheSameAndGrowingRepeats) {
  IndexedImage image{2, 2, {1, 2, 3, 4}};
  EXPECT_EQ(scalePicture(image, 2, 2), image);
  EXPECT_EQ(scalePicture(image, 4, 2).pixels, (std::vector<std::uint8_t>{1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(scalePicture(image, 3, 3).pixels, (std::vector<std::uint8_t>{1, 2, 2, 3, 4, 4, 3, 4, 4}));
}

TEST(PictureOutput, ChangedCellsAsRectangles) {
  const IndexedImage blank{kGraphicsWidth, kPictureRows * kGlyphHeight,
                           std::vector<std::uint8_t>(static_cast<std::size_t>(kGraphicsWidth) * kPictureRows * kGlyphHeight)};
  auto withPixels = [&](std::initializer_list<std::pair<int, int>> xy) {
    IndexedImage out = blank;
    for (auto [x, y] : xy) out.pixels[static_cast<std::size_t>(y * kGraphicsWidth + x)] = 14;
    return out;
  };
  struct Case {
    const char* what;
    IndexedImage after;
    std::vector<CellRect> rects;
  };
  const std::vector<Case> cases = {
      {"nothing", blank, {}},
      {"one pixel, one cell", withPixels({{9, 17}}), {{2, 2, 1, 1}}},
      {"the cell's last pixel", withPixels({{15, 31}}), {{2, 2, 1, 1}}},
      {"gap of two cells joined", withPixels({{0, 0}, {24, 0}}), {{1, 1, 1, 4}}},
      {"gap of three cells apart", withPixels({{0, 0}, {32, 0}}), {{1, 1, 1, 1}, {1, 5, 1, 1}}},
      {"same run on rows below merged", withPixels({{0, 0}, {0, 16}, {0, 40}}), {{1, 1, 3, 1}}},
      {"different runs stay apart", withPixels({{0, 0}, {8, 16}}), {{1, 1, 1, 1}, {2, 2, 1, 1}}},
      {"bottom right cell", withPixels({{639, 463}}), {{29, 80, 1, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(changedCells(blank, c.after), c.rects) << c.what;
}

// Rows of distinct content, moved up by some rows or not.
TEST(PictureOutput, ScrollOfRowsFound) {
  auto rows = [](std::initializer_list<int> shades) {
    IndexedImage out{kGraphicsWidth, kPictureRows * kGlyphHeight, {}};
    std::vector<int> s(shades);
    s.resize(kPictureRows, 0);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.pixels.push_back(static_cast<std::uint8_t>(s[static_cast<std::size_t>(y / kGlyphHeight)]));
    return out;
  };
  const IndexedImage before = rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  EXPECT_EQ(rowsScrolled(before, before), 0);
  EXPECT_EQ(rowsScrolled(before, rows({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})), 1);
  EXPECT_EQ(rowsScrolled(before, rows({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})), 3);
  // One row changed is no scroll; nor is a picture of equal rows.
  EXPECT_EQ(rowsScrolled(before, rows({1, 2, 3, 9})), 0);
  EXPECT_EQ(rowsScrolled(rows({}), rows({})), 0);
}

// The terminal's part in a render: the sixel images it would paint, where.
struct SentSixel {
  int row, col;
  testing::DecodedSixel image;
};

std::vector<SentSixel> sixelsIn(const std::string& bytes) {
  std::vector<SentSixel> out;
  for (std::size_t at = bytes.find("\x1bP"); at != std::string::npos; at = bytes.find("\x1bP", at + 2)) {
    const std::size_t move = bytes.rfind("\x1b[", at);
    int row = 0, col = 0;
    EXPECT_EQ(std::sscanf(bytes.c_str() + move, "\x1b[%d;%dH", &row, &col), 2);
    auto d = testing::decodeSixel(std::string_view(bytes).substr(at));
    EXPECT_TRUE(d);
    if (d) out.push_back({row, col, *d});
  }
  return out;
}

TEST(SixelOutput, WholePictureFirstThenOnlyWhatChanged) {
  ResultScreen r;
  TerminalRenderer cells(ColorMode::TrueColor);
  SixelOutput out(PixelSize{8, 16});

  const std::string first = out.render(r.frame(), cells);
  std::vector<SentSixel> sent = sixelsIn(first);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].row, 1);
  EXPECT_EQ(sent[0].col, 1);
  EXPECT_EQ(sent[0].image.height, kPictureRows * kGlyphHeight) << "the picture reaches row 30";
  EXPECT_EQ(out.render(r.frame(), cells), "");

  // The echo of a typed key on row 30 is cells only.
  r.run.run("7", [&](Console& c) { c.readLine(""); });
  const std::string echo = out.render(r.frame(), cells);
  EXPECT_EQ(echo.find("\x1bP"), std::string::npos);
  EXPECT_NE(echo.find('7'), std::string::npos);
  EXPECT_LT(echo.size(), 1024u);

  // A label printed in the picture: one small image over its cells.
  Console& c = r.run.console;
  c.moveCursor(3, 5);
  c.printText("AB", false);
  const std::string label = out.render(r.frame(), cells);
  sent = sixelsIn(label);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].row, 3);
  EXPECT_EQ(sent[0].col, 5);
  expectSixelShows(label.substr(label.find("\x1bP")), cropPicture(graphicsPicture(r.pixels()), 32, 32, 16, 16));
  EXPECT_LT(label.size(), 1024u);
}

// What a terminal shows of rows 1-29 after replaying the sixels sent, each
// at its cell (colour numbers as registers, transparent bits leaving what was
// there), and the scrolls of rows 1-29 within margins, which move the
// pictures with the cells and bring in rows of unknown pixels.
struct SixelScreen {
  static constexpr std::uint8_t kUnknown = 99;
  IndexedImage shown{kGraphicsWidth, kPictureRows * kGlyphHeight,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(kGraphicsWidth) * kPictureRows * kGlyphHeight, kUnknown)};
  int scrolled = 0;

  void replay(const std::string& bytes) {
    const std::string scroll = "\x1b[1;29r";
    std::size_t from = 0;
    for (std::size_t at = bytes.find(scroll); at != std::string::npos; at = bytes.find(scroll, at + 1)) {
      paint(bytes.substr(from, at - from));
      int by = 0;
      ASSERT_EQ(std::sscanf(bytes.c_str() + at + scroll.size(), "\x1b[%dS", &by), 1);
      ASSERT_NE(bytes.find("\x1b[r", at), std::string::npos) << "margins left set";
      const auto moved = static_cast<std::ptrdiff_t>(by) * kGraphicsWidth * kGlyphHeight;
      std::copy(shown.pixels.begin() + moved, shown.pixels.end(), shown.pixels.begin());
      std::fill(shown.pixels.end() - moved, shown.pixels.end(), kUnknown);
      scrolled += by;
      from = at + scroll.size();
    }
    paint(bytes.substr(from));
  }

  void paint(const std::string& bytes) {
    for (const SentSixel& s : sixelsIn(bytes)) {
      const int x0 = (s.col - 1) * kGlyphWidth, y0 = (s.row - 1) * kGlyphHeight;
      for (int y = 0; y < s.image.height; ++y)
        for (int x = 0; x < s.image.width; ++x) {
          const int reg = s.image.at(x, y);
          if (reg < 0) continue;
          ASSERT_LT(y0 + y, shown.height) << "painted into row 30";
          ASSERT_LT(x0 + x, shown.width);
          shown.pixels[static_cast<std::size_t>((y0 + y) * shown.width + x0 + x)] = static_cast<std::uint8_t>(reg);
        }
    }
  }
};

// Whatever changes, the first picture and the pieces after it add up to the
// screen: a scroll of rows 1-29 by a long answer on row 30, which the
// terminal does, a label, a line drawn across.
TEST(SixelOutput, PiecesAddUpToTheScreen) {
  ResultScreen r;
  TerminalRenderer cells(ColorMode::TrueColor);
  SixelOutput out(PixelSize{8, 16});
  SixelScreen terminal;
  terminal.replay(out.render(r.frame(), cells));
  EXPECT_EQ(terminal.shown, pictureRows(r.pixels()));

  Console& c = r.run.console;
  const unsigned long scrolls = c.screen().scrollCount();
  r.run.run(std::string(30, '9'), [&](Console& con) { con.readLine(""); });
  ASSERT_GT(c.screen().scrollCount(), scrolls) << "the answer did not scroll the rows above";
  const std::string scrolled = out.render(r.frame(), cells);
  terminal.replay(scrolled);
  EXPECT_EQ(terminal.shown, pictureRows(r.pixels()));
  EXPECT_EQ(terminal.scrolled, 1);
  EXPECT_LT(scrolled.size(), encodeSixel(pictureRows(r.pixels())).size() / 4) << "a scroll sent the picture again";

  c.moveCursor(12, 30);
  c.printText("LABEL", false);
  c.canvas().setForeground(14);
  for (int x = 0; x < kGraphicsWidth; ++x) c.canvas().setPixel(x, 300, 14);
  terminal.replay(out.render(r.frame(), cells));
  EXPECT_EQ(terminal.shown, pictureRows(r.pixels()));
}

TEST(SixelOutput, ClearedTerminalGetsTheWholePictureAgain) {
  ResultScreen r;
  TerminalRenderer cells(ColorMode::TrueColor);
  SixelOutput out(PixelSize{8, 16});
  out.render(r.frame(), cells);
  cells.invalidate();  // what a resize or the size notice does
  EXPECT_EQ(sixelsIn(out.render(r.frame(), cells)).size(), 1u);
  out.invalidate();  // a switch back from the text screen
  EXPECT_EQ(sixelsIn(out.render(r.frame(), cells)).size(), 1u);
}

// At 10 x 20 pixel cells the picture is 800 x 580 and lines up with the
// cells: each cell of the screen becomes one cell of the picture.
TEST(SixelOutput, OtherCellSizesScaleToTheCellGrid) {
  ResultScreen r;
  for (PixelSize cell : {PixelSize{10, 20}, PixelSize{7, 14}, PixelSize{6, 12}}) {
    TerminalRenderer cells(ColorMode::TrueColor);
    SixelOutput out(cell);
    const std::vector<SentSixel> sent = sixelsIn(out.render(r.frame(), cells));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].image.width, kColumns * cell.width);
    EXPECT_EQ(sent[0].image.height, kPictureRows * cell.height);
    // The panel's white frame line stays, also where cells shrink.
    const int y = 17 * cell.height / kGlyphHeight;  // the frame's top edge, y 17
    int white = 0;
    for (int x = 0; x < sent[0].image.width; ++x) white += sent[0].image.at(x, y) == 15 || sent[0].image.at(x, y + 1) == 15;
    EXPECT_GT(white, sent[0].image.width * 9 / 10) << cell.width << "x" << cell.height;
  }
}

// In a larger terminal the picture sits in the program's centred area, as
// the cells do: the whole picture, a change and a scroll of rows 1-29 all
// move by the same offset; at 80 x 30 nothing moves.
TEST(PictureOutput, PlacedInTheCentredArea) {
  struct Case {
    TermSize size;
    int row, col;  // of the picture's top left cell
  };
  for (const Case& c : std::vector<Case>{{{30, 80}, 1, 1}, {{31, 81}, 1, 1}, {{40, 120}, 6, 21}, {{33, 101}, 2, 11}}) {
    const std::string where = std::to_string(c.size.cols) + " x " + std::to_string(c.size.rows);
    {
      ResultScreen r;
      TerminalRenderer cells(ColorMode::TrueColor);
      SixelOutput out(PixelSize{8, 16});
      std::vector<SentSixel> sent = sixelsIn(out.render(r.frame(c.size), cells));
      ASSERT_EQ(sent.size(), 1u) << where;
      EXPECT_EQ(sent[0].row, c.row) << where;
      EXPECT_EQ(sent[0].col, c.col) << where;
      r.run.run(std::string(30, '9'), [&](Console& con) { con.readLine(""); });
      const std::string margins = "\x1b[" + std::to_string(c.row) + ";" + std::to_string(c.row + kPictureRows - 1) + "r";
      EXPECT_NE(out.render(r.frame(c.size), cells).find(margins), std::string::npos) << where << ": the scroll's margins";
      r.run.console.moveCursor(3, 5);
      r.run.console.printText("AB", false);
      sent = sixelsIn(out.render(r.frame(c.size), cells));
      ASSERT_EQ(sent.size(), 1u) << where;
      EXPECT_EQ(sent[0].row, c.row + 2) << where;
      EXPECT_EQ(sent[0].col, c.col + 4) << where;
    }
    {
      ResultScreen r;
      TerminalRenderer cells(ColorMode::TrueColor);
      KittyOutput out(PixelSize{});
      const std::string first = out.render(r.frame(c.size), cells);
      const std::string at = "\x1b[" + std::to_string(c.row) + ";" + std::to_string(c.col) + "H\x1b_G";
      EXPECT_NE(first.find(at), std::string::npos) << where;
    }
  }
}

TEST(KittyOutput, WholePictureThenChangesAboveItAndAllRemovedOnLeaving) {
  ResultScreen r;
  TerminalRenderer cells(ColorMode::TrueColor);
  KittyOutput out(PixelSize{});
  const std::vector<KittyCommand> first = kittyCommands(out.render(r.frame(), cells));
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[0].keys.at("a"), "d") << "earlier pictures go first";
  EXPECT_EQ(first[1].keys.at("c"), "80");
  EXPECT_EQ(first[1].keys.at("r"), "29");

  Console& c = r.run.console;
  c.moveCursor(3, 5);
  c.printText("AB", false);
  c.moveCursor(4, 9);
  c.printText("C", false);
  const std::string change = out.render(r.frame(), cells);
  const std::vector<KittyCommand> patch = kittyCommands(change);
  ASSERT_EQ(patch.size(), 1u);
  EXPECT_NE(change.find("\x1b[3;5H"), std::string::npos);
  EXPECT_EQ(patch[0].keys.at("c"), "5");
  EXPECT_EQ(patch[0].keys.at("r"), "2");
  EXPECT_NE(patch[0].keys.at("i"), first[1].keys.at("i"));
  EXPECT_GT(std::stoi(patch[0].keys.at("z")), std::stoi(first[1].keys.at("z")));
  const auto png = decodePng(unbase64(patch[0].payload));
  ASSERT_TRUE(png);
  EXPECT_TRUE(*png == toRgb(cropPicture(graphicsPicture(r.pixels()), 32, 32, 40, 32)));

  const std::vector<KittyCommand> gone = kittyCommands(out.leave());
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0].keys.at("a"), "d");
  EXPECT_EQ(gone[0].keys.at("d"), "A");
}

}  // namespace
}  // namespace zelt
