#pragma once
// Brings a terminal from what it shows to what the screen model holds, as
// one string of bytes. It keeps its own copy of the terminal's cells, colours
// and cursor so that only differences are sent; a new terminal size, a new
// row count or invalidate() makes the next render a full redraw. Pure: the
// caller writes the bytes.
#include <string>
#include <vector>

#include "console/text_screen.h"
#include "host/terminal_style.h"

namespace zelt {

struct TermSize {
  int rows = 0;
  int cols = 0;
  friend bool operator==(const TermSize&, const TermSize&) = default;
};

class TerminalRenderer {
 public:
  explicit TerminalRenderer(ColorMode mode) : mode_(mode) {}

  // The model's cells at the terminal's top left, the rest blank. Empty when
  // the terminal already shows the screen.
  std::string render(const TextScreen& screen, TermSize size);

  // In place of the screen when the terminal is smaller than `need`.
  std::string renderNotice(TermSize need, TermSize have);

  // The terminal's contents are unknown: redraw everything next time.
  void invalidate();

 private:
  void moveTo(std::string& out, int row, int col);
  void setColors(std::string& out, const Cell& cell);
  void writeCell(std::string& out, int row, int col, const Cell& cell);
  void showCursor(std::string& out, bool visible);

  ColorMode mode_;
  bool valid_ = false;
  TermSize size_{};
  int rows_ = 0;
  std::vector<Cell> shown_;
  // The terminal's state as last left; 0 or -1 means unknown.
  int row_ = 0, col_ = 0;
  int fg_ = -1, bg_ = -1;
  int cursorVisible_ = -1;
  int shape_ = -1;
  TermSize notice_{};  // the terminal size the notice was drawn for
};

}  // namespace zelt
