#pragma once
// The graphics screen through the kitty graphics protocol: the whole
// picture as one image, then each change as an image over the rectangle of
// cells it touches, on a layer above the earlier ones. The terminal stretches
// every image over its cells; where the cell size is known the pixels are
// scaled here first, so that no line is lost to the terminal's scaling.
#include "host/pictures/picture_output.h"

namespace zelt {

class KittyOutput final : public PictureOutput {
 public:
  // Changes shown as images before the next whole picture clears them.
  static constexpr int kMaxPatches = 64;

  using PictureOutput::PictureOutput;
  std::string leave() override;

 private:
  std::string showCells(const IndexedImage& source, CellRect where, bool whole) override;
  // One image costs a header and a PNG: a rectangle around all changes is cheaper.
  bool oneRectangle() const override { return true; }

  int patches_ = 0;
};

}  // namespace zelt
