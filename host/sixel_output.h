#pragma once
// The graphics screen in sixel pictures: the whole picture first, then a
// small sixel image over each changed rectangle of cells.
#include "host/picture_output.h"

namespace zelt {

class SixelOutput final : public PictureOutput {
 public:
  using PictureOutput::PictureOutput;

 private:
  std::string showCells(const IndexedImage& source, CellRect where, bool whole) override;
};

}  // namespace zelt
