#include "host/graphics_cells.h"

#include <array>
#include <bit>

#include "console/colors.h"
#include "console/cp437.h"

namespace zelt {
namespace {

constexpr int kW = kGlyphWidth, kH = kGlyphHeight;

// One bit per pixel, row by row: bit x of rows[y] is pixel (x, y).
using Mask = std::array<std::uint8_t, kH>;

int distance2(int a, int b) {
  const Rgb& p = kPalette[static_cast<std::size_t>(a)];
  const Rgb& q = kPalette[static_cast<std::size_t>(b)];
  const int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
  return dr * dr + dg * dg + db * db;
}

constexpr unsigned kUp = 1, kDown = 2, kLeft = 4, kRight = 8;

// Light box drawing by the arms that leave the cell's centre.
constexpr std::array<char32_t, 16> kBox = {
    0,      0x2575, 0x2577, 0x2502,  // -, up, down, up+down
    0x2574, 0x2518, 0x2510, 0x2524,  // left, +up, +down, +up+down
    0x2576, 0x2514, 0x250C, 0x251C,  // right, +up, +down, +up+down
    0x2500, 0x2534, 0x252C, 0x253C,  // left+right, +up, +down, +up+down
};

// A run of set bits [first, last] in `bits`, if the set bits are one run.
bool oneRun(unsigned bits, int& first, int& last) {
  if (bits == 0) return false;
  first = std::countr_zero(bits);
  last = static_cast<int>(std::bit_width(bits)) - 1;
  const unsigned run = ((2u << last) - 1) & ~((1u << first) - 1);
  return bits == run;
}

// Arms of a mask that is one straight line, or one horizontal and one
// vertical line through a common pixel; 0 when it is anything else.
unsigned boxArms(const Mask& m) {
  unsigned rowsWithInk = 0, colsWithInk = 0;
  std::array<int, kW> colCount{};
  int y0 = -1, best = 0;
  for (int y = 0; y < kH; ++y) {
    const unsigned bits = m[static_cast<std::size_t>(y)];
    if (!bits) continue;
    rowsWithInk |= 1u << y;
    colsWithInk |= bits;
    const int n = std::popcount(bits);
    if (n > best) best = n, y0 = y;
    for (int x = 0; x < kW; ++x) colCount[static_cast<std::size_t>(x)] += (bits >> x) & 1;
  }
  const int rowsUsed = std::popcount(rowsWithInk), colsUsed = std::popcount(colsWithInk);
  int xa, xb, ya, yb;
  if (rowsUsed == 1 && colsUsed == 1) {
    // One pixel: it continues a line only at an edge of the cell.
    xa = std::countr_zero(colsWithInk);
    return (xa == 0 ? kLeft : 0) | (xa == kW - 1 ? kRight : 0) | (y0 == 0 ? kUp : 0) |
           (y0 == kH - 1 ? kDown : 0);
  }
  unsigned arms = 0;
  if (rowsUsed == 1) {
    if (!oneRun(m[static_cast<std::size_t>(y0)], xa, xb)) return 0;
    if (xa == 0) arms |= kLeft;
    if (xb == kW - 1) arms |= kRight;
    // A short stroke inside the cell still reads as a line.
    if (!arms && xb - xa >= 3) arms = kLeft | kRight;
    return arms;
  }
  if (colsUsed == 1) {
    if (!oneRun(rowsWithInk, ya, yb)) return 0;
    if (ya == 0) arms |= kUp;
    if (yb == kH - 1) arms |= kDown;
    if (!arms && yb - ya >= 5) arms = kUp | kDown;
    return arms;
  }

  // Two lines crossing at (x0, y0): every other row holds only column x0.
  int x0 = 0;
  for (int x = 1; x < kW; ++x)
    if (colCount[static_cast<std::size_t>(x)] > colCount[static_cast<std::size_t>(x0)]) x0 = x;
  unsigned column = 0;
  for (int y = 0; y < kH; ++y) {
    const unsigned bits = m[static_cast<std::size_t>(y)];
    if (y != y0 && bits != 0 && bits != (1u << x0)) return 0;
    if (bits & (1u << x0)) column |= 1u << y;
  }
  if (!oneRun(m[static_cast<std::size_t>(y0)], xa, xb) || !oneRun(column, ya, yb)) return 0;
  if (xa < x0) arms |= kLeft;
  if (xb > x0) arms |= kRight;
  if (ya < y0) arms |= kUp;
  if (yb > y0) arms |= kDown;
  return arms;
}

// Braille dots of 4 x 4 pixels each: a dot is set where any of its pixels is.
char32_t braille(const Mask& m) {
  static constexpr std::array<std::array<unsigned, 2>, 4> kDot = {{{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}}};
  unsigned dots = 0;
  for (int y = 0; y < kH; ++y) {
    const unsigned bits = m[static_cast<std::size_t>(y)];
    if (bits & 0x0F) dots |= kDot[static_cast<std::size_t>(y / 4)][0];
    if (bits & 0xF0) dots |= kDot[static_cast<std::size_t>(y / 4)][1];
  }
  return 0x2800 + dots;
}

}  // namespace

ViewCell graphicsCell(const GraphicsScreen& screen, int row, int col) {
  const PrintedCell& printed = screen.printedCell(row, col);
  if (printed.printed) return ViewCell{cp437ToUnicode(printed.code), printed.fg, 0};

  const int x0 = (col - 1) * kW, y0 = (row - 1) * kH;
  std::array<int, 16> count{};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ++count[screen.pixel(x0 + x, y0 + y) & 15];

  // The commonest colour is the ground; the line is the colour that stands
  // out from it most, so a thin white line wins over a black area.
  int bg = 0;
  for (int c = 1; c < 16; ++c)
    if (count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(bg)]) bg = c;
  int ink = -1;
  for (int c = 0; c < 16; ++c) {
    if (c == bg || !count[static_cast<std::size_t>(c)]) continue;
    if (ink < 0 || distance2(c, bg) > distance2(ink, bg)) ink = c;
  }
  const auto bgByte = static_cast<std::uint8_t>(bg);
  if (ink < 0) return ViewCell{U' ', bgByte, bgByte};

  Mask mask{};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (screen.pixel(x0 + x, y0 + y) == ink) mask[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(1u << x);

  const unsigned arms = boxArms(mask);
  const char32_t ch = arms ? kBox[arms] : braille(mask);
  return ViewCell{ch, static_cast<std::uint8_t>(ink), bgByte};
}

CellFrame graphicsCells(const GraphicsScreen& screen) {
  CellFrame frame(kGraphicsRows);
  for (int r = 1; r <= kGraphicsRows; ++r)
    for (int c = 1; c <= kColumns; ++c) frame.at(r, c) = graphicsCell(screen, r, c);
  return frame;
}

}  // namespace zelt
