#pragma once
// The text screen as a model in memory: cells with colours, current colours,
// cursor, and the line-end / scrolling / clearing rules. The bottom row lies
// outside the scrolling viewport. The row count is a property of the screen
// (25 on the text screen, 30 for the text grid of the graphics screen).
#include <cstdint>
#include <vector>

namespace zelt {

inline constexpr int kColumns = 80;

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;  // 0-7: the high bit is never shown
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Told of every change a text grid makes, so a screen that keeps more than
// cells (the graphics screen's pixels) can follow it. Rows count from 1;
// `lastRow` is the viewport's last row.
class CellSink {
 public:
  virtual ~CellSink() = default;
  virtual void cellWritten(int row, int col, const Cell& cell) = 0;
  virtual void viewportScrolled(int lastRow) = 0;
  virtual void viewportCleared(int lastRow) = 0;
};

enum class CursorShape : std::uint8_t { Hidden, Underline, HalfBlock };

class TextScreen {
 public:
  explicit TextScreen(int rows = 25);

  int rows() const { return rows_; }
  const Cell& cell(int row, int col) const { return cells_[index(row, col)]; }

  // Cursor: row 1..rows, column 1..81 (81: just past the right edge).
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  void moveCursor(int row, int col);

  CursorShape cursorShape() const { return shape_; }
  void setCursorShape(CursorShape s) { shape_ = s; }

  int foreground() const { return fg_; }
  int background() const { return bg_; }
  void setColors(int fg, int bg);

  // Writes one character at the cursor in the current colours; the column
  // advances. A cursor at column 81 first ends the line.
  void putChar(std::uint8_t code);
  void lineEnd();
  // Rows 1..rows-1 blank in the current colours, cursor home; bottom row kept.
  void clear();
  // Every cell blank in the given colours (a freshly switched display mode).
  void reset(int rows);

  // While set, every write, scroll and clear is passed on to `sink`.
  void setSink(CellSink* sink) { sink_ = sink; }

  // Counts viewport scrolls, so an echo can follow its own text upwards.
  unsigned long scrollCount() const { return scrolls_; }

 private:
  int index(int row, int col) const { return (row - 1) * kColumns + (col - 1); }
  void scrollViewport();

  int rows_;
  std::vector<Cell> cells_;
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  CursorShape shape_ = CursorShape::Hidden;
  unsigned long scrolls_ = 0;
  CellSink* sink_ = nullptr;
};

}  // namespace zelt
