#pragma once
// The graphics screen in sixel pictures: the whole picture first, then a
// small sixel image over each changed rectangle of cells. A scroll of rows
// 1-29 is the terminal's own, within margins: sixel pictures move with the
// cells they cover (xterm's do).
#include "host/pictures/picture_output.h"

namespace zelt {

class SixelOutput final : public PictureOutput {
 public:
  using PictureOutput::PictureOutput;

 private:
  std::string showCells(const IndexedImage& source, CellRect where, bool whole) override;
  std::string scrollUp(int rows) override;
};

}  // namespace zelt
