#include "host/terminal/terminal_renderer.h"

#include <algorithm>
#include <array>

#include "base/cp437.h"
#include "host/terminal/terminal_charset.h"

namespace zelt {
namespace {

constexpr std::string_view kCsi = "\x1b[";
// Cells this close are cheaper rewritten than jumped over.
constexpr int kMaxRewriteGap = 4;
// Never equal to a cell that can be shown: the terminal's cell is unknown.
constexpr ViewCell kUnknown{0x110000, 0, 0};
// What surrounds the program's area.
constexpr ViewCell kBlack{U' ', 7, 0};

int shapeCode(CursorShape s) { return s == CursorShape::HalfBlock ? 2 : 4; }

}  // namespace

CellOffset areaOffset(TermSize size) {
  return {std::max(0, (size.rows - kAreaRows) / 2), std::max(0, (size.cols - kColumns) / 2)};
}

TermSize believedSize(TermSize size) {
  return {std::min(size.rows, kLargestTerminal.rows), std::min(size.cols, kLargestTerminal.cols)};
}

void TerminalRenderer::invalidate() {
  valid_ = false;
  surround_ = false;
  notice_ = {};
  cursorVisible_ = -1;
  shape_ = -1;
  lineDrawing_ = -1;
}

void TerminalRenderer::setColorMode(ColorMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  invalidate();
}

void TerminalRenderer::moveTo(std::string& out, int row, int col) {
  if (row == row_ && col == col_) return;
  out += kCsi;
  out += std::to_string(row + offset_.rows) + ";" + std::to_string(col + offset_.cols) + "H";
  row_ = row;
  col_ = col;
}

void TerminalRenderer::setColors(std::string& out, const ViewCell& cell) {
  const bool fgDiffers = cell.fg != fg_, bgDiffers = cell.bg != bg_;
  if (!fgDiffers && !bgDiffers) return;
  const std::string fg = fgDiffers ? foregroundParams(cell.fg, mode_) : "";
  const std::string bg = bgDiffers ? backgroundParams(cell.bg, mode_) : "";
  // A terminal without colours gets none (an empty SGR would reset).
  if (!fg.empty() || !bg.empty()) {
    out += kCsi;
    out += fg;
    if (!fg.empty() && !bg.empty()) out += ';';
    out += bg;
    out += 'm';
  }
  fg_ = cell.fg;
  bg_ = cell.bg;
}

// writeCell, writeGlyph and showCursor run for every cell of a full screen:
// inline, so the render loop makes no call per cell.
inline void TerminalRenderer::writeCell(std::string& out, int row, int col, const ViewCell& cell) {
  // Most cells follow the last in its colours: tested here, the calls
  // (and their strings) are made only for the few that do not.
  if (row != row_ || col != col_) moveTo(out, row, col);
  if (cell.fg != fg_ || cell.bg != bg_) setColors(out, cell);
  writeGlyph(out, cell.ch);
  shownAt(row, col) = cell;
  // Past the last column the terminal's idea of the cursor is its own.
  col_ = col < kColumns ? col + 1 : 0;
}

inline void TerminalRenderer::writeGlyph(std::string& out, char32_t ch) {
  if (glyphs_ != Glyphs::Narrow) {
    // Most cells are ASCII, which both of these glyph sets show as it stands.
    if (ch < 0x80) {
      out += static_cast<char>(ch);
      return;
    }
    appendUtf8(out, glyphs_ == Glyphs::ConsoleFont ? consoleGlyph(ch) : ch);
    return;
  }
  const NarrowGlyph g = narrowGlyph(ch);
  if (lineDrawing_ != static_cast<int>(g.lineDrawing)) {
    out += g.lineDrawing ? "\x1b(0" : "\x1b(B";
    lineDrawing_ = g.lineDrawing;
  }
  out += g.byte;
}

inline void TerminalRenderer::showCursor(std::string& out, bool visible) {
  if (cursorVisible_ == static_cast<int>(visible)) return;
  out += kCsi;
  out += visible ? "?25h" : "?25l";
  cursorVisible_ = visible;
}

std::string TerminalRenderer::render(const CellFrame& frame, TermSize given, int firstRow) {
  const TermSize size = believedSize(given);
  std::string out;
  const bool full = !valid_ || size != size_ || frame.rows() != rows_;
  redrewAll_ = full;
  firstRow = std::max(firstRow, 1);
  if (full) {
    // A whole screen is about a byte a cell and a few more for its colours.
    out.reserve(static_cast<std::size_t>(frame.rows() * kColumns * 2));
    if (size != size_) surround_ = false;
    showCursor(out, false);
    out += "\x1b[0m";
    fg_ = bg_ = -1;
    // Where erasing paints in black, the terminal is cleared in black at
    // the same cost at any size. Elsewhere the black around the area is
    // written as blanks, once a size; after that only the area is drawn.
    const bool clear = bce_ || !surround_;
    if (clear) {
      if (bce_) setColors(out, kBlack);
      out += "\x1b[2J";
    }
    row_ = col_ = 0;
    size_ = size;
    offset_ = areaOffset(size);
    rows_ = frame.rows();
    shown_.assign(static_cast<std::size_t>(rows_ * kColumns), ViewCell{});
    valid_ = true;
    notice_ = {};
    if (!clear) {
      eraseArea(out, firstRow);
    } else if (!bce_) {
      paintSurround(out);
      surround_ = true;
    }
  }

  for (int r = 1; r < firstRow && r <= rows_; ++r)
    for (int c = 1; c <= kColumns; ++c) shownAt(r, c) = kUnknown;
  for (int r = firstRow; r <= rows_; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const ViewCell& cell = frame.at(r, c);
      if (!full && cell == shownAt(r, c)) continue;
      showCursor(out, false);
      // A short run of unchanged cells in the colours in force is rewritten
      // rather than jumped over.
      if (row_ == r && col_ > 0 && col_ < c && c - col_ <= kMaxRewriteGap) {
        bool sameColors = true;
        for (int g = col_; g < c; ++g)
          sameColors = sameColors && frame.at(r, g).fg == fg_ && frame.at(r, g).bg == bg_;
        if (sameColors)
          for (int g = col_; g < c; ++g) writeCell(out, r, g, frame.at(r, g));
      }
      writeCell(out, r, c, cell);
    }
  }

  const CursorShape shape = frame.cursor.shape;
  if (shape == CursorShape::Hidden) {
    showCursor(out, false);
  } else {
    if (shape_ != shapeCode(shape)) {
      shape_ = shapeCode(shape);
      out += kCsi;
      out += std::to_string(shape_) + " q";
    }
    moveTo(out, frame.cursor.row, std::min(frame.cursor.col, kColumns));
    showCursor(out, true);
  }
  return out;
}

void TerminalRenderer::eraseArea(std::string& out, int firstRow) {
  // A picture's rows as a clear leaves them, in the terminal's own colours.
  for (int r = 1; r < firstRow && r <= rows_; ++r) {
    out += kCsi;
    out += std::to_string(r + offset_.rows) + ";" + std::to_string(1 + offset_.cols) + "H";
    out += kCsi;
    out += std::to_string(kColumns) + "X";
  }
  setColors(out, kBlack);
  for (int r = rows_ + 1; r <= kAreaRows; ++r) {
    out += kCsi;
    out += std::to_string(r + offset_.rows) + ";" + std::to_string(1 + offset_.cols) + "H";
    out.append(static_cast<std::size_t>(kColumns), ' ');
  }
  row_ = col_ = 0;
}

void TerminalRenderer::paintSurround(std::string& out) {
  setColors(out, kBlack);
  const int top = offset_.rows + 1, bottom = offset_.rows + rows_;
  const int left = offset_.cols + 1, right = offset_.cols + kColumns;
  const auto blank = [&](int row, int from, int to) {
    if (from > to) return;
    out += kCsi;
    out += std::to_string(row) + ";" + std::to_string(from) + "H";
    out.append(static_cast<std::size_t>(to - from + 1), ' ');
  };
  for (int r = 1; r <= size_.rows; ++r) {
    if (r < top || r > bottom) {
      blank(r, 1, size_.cols);
    } else {
      blank(r, 1, left - 1);
      blank(r, right + 1, size_.cols);
    }
  }
  row_ = col_ = 0;
}

std::string TerminalRenderer::renderNotice(TermSize need, TermSize have) {
  if (notice_ == have && !(have == TermSize{})) return {};
  valid_ = false;
  surround_ = false;
  notice_ = have;
  const std::array<std::string, 3> lines = {
      "ZELT needs a terminal of " + std::to_string(need.cols) + " x " + std::to_string(need.rows) + ".",
      "This one is " + std::to_string(have.cols) + " x " + std::to_string(have.rows) + ".",
      "Please make it larger.",
  };
  std::string out;
  cursorVisible_ = -1;
  showCursor(out, false);
  if (glyphs_ == Glyphs::Narrow && lineDrawing_ != 0) out += "\x1b(B";
  lineDrawing_ = 0;
  out += "\x1b[0m\x1b[2J";
  fg_ = bg_ = -1;
  for (int i = 0; i < static_cast<int>(lines.size()) && i < have.rows; ++i) {
    out += kCsi;
    out += std::to_string(i + 1) + ";1H";
    out += lines[static_cast<std::size_t>(i)].substr(0, static_cast<std::size_t>(std::max(have.cols, 0)));
  }
  row_ = col_ = 0;
  return out;
}

}  // namespace zelt
