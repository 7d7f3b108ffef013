#include "console/line_echo.h"

namespace zelt {

LineEcho::LineEcho(TextScreen& screen) : screen_(screen), originCol_(screen.cursorCol()) {
  rows_.push_back(screen.cursorRow());
}

LineEcho::Place LineEcho::placeOf(std::size_t index) const {
  const std::size_t offset = static_cast<std::size_t>(originCol_ - 1) + index;
  return Place{offset / kColumns, static_cast<int>(offset % kColumns) + 1};
}

void LineEcho::ensureRow(std::size_t row) {
  while (rows_.size() <= row) {
    screen_.moveCursor(rows_.back(), kColumns + 1);
    const auto before = screen_.scrollCount();
    screen_.lineEnd();
    const auto scrolled = static_cast<int>(screen_.scrollCount() - before);
    // Rows inside the viewport moved up; the bottom row never moves.
    for (int& r : rows_)
      if (r < screen_.rows()) r -= scrolled;
    rows_.push_back(screen_.cursorRow());
  }
}

void LineEcho::show(const std::string& text, std::size_t editPos) {
  const std::size_t end = text.size() > shown_ ? text.size() : shown_;
  for (std::size_t i = 0; i < end; ++i) {
    const Place p = placeOf(i);
    ensureRow(p.row);
    if (rows_[p.row] < 1) continue;  // scrolled off the top
    screen_.moveCursor(rows_[p.row], p.col);
    screen_.putChar(i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ');
  }
  shown_ = text.size();
  placeCursor(editPos);
}

void LineEcho::placeCursor(std::size_t index) {
  const Place p = placeOf(index);
  if (p.row < rows_.size()) {
    screen_.moveCursor(rows_[p.row] < 1 ? 1 : rows_[p.row], p.col);
  } else {
    // Just past a full row: the cursor waits at column 81 of the last row.
    screen_.moveCursor(rows_.back() < 1 ? 1 : rows_.back(), kColumns + 1);
  }
}

}  // namespace zelt
