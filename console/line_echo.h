#pragma once
// The screen side of a line entry: the echo of the line buffer from the
// place where typing began. A long line continues on following rows by the
// line-end rules, and when that scrolls the screen the echo follows its rows
// upwards, so a later repaint lands on the characters it drew.
#include <string>
#include <vector>

#include "console/text_screen.h"

namespace zelt {

class LineEcho {
 public:
  explicit LineEcho(TextScreen& screen);

  // Repaints the line (blanking what the last paint drew beyond it) and
  // puts the cursor at the edit position.
  void show(const std::string& text, std::size_t editPos);
  // Puts the cursor where character `index` of the line is (or would be).
  void placeCursor(std::size_t index);

 private:
  struct Place {
    std::size_t row;  // index into rows_
    int col;
  };
  Place placeOf(std::size_t index) const;
  void ensureRow(std::size_t row);

  TextScreen& screen_;
  int originCol_;
  std::vector<int> rows_;  // screen row of each row of the echo
  std::size_t shown_ = 0;
};

}  // namespace zelt
