#include "host/pictures/kitty_output.h"

#include "host/pictures/kitty_graphics.h"
#include "host/shared/png_file.h"

namespace zelt {

std::string KittyOutput::leave() {
  invalidate();
  return kittyDeleteAll();
}

std::string KittyOutput::showCells(const IndexedImage& source, CellRect where, bool whole) {
  std::string out;
  if (!whole && patches_ >= kMaxPatches) {
    where = {1, 1, kPictureRows, kColumns};
    whole = true;
  }
  if (whole) {
    out += kittyDeleteAll();
    patches_ = 0;
  } else {
    ++patches_;
  }
  // Image 1 is the whole picture; each change an image of its own above it.
  out += moveToCell(where.row, where.col);
  out += kittyPlacePng(encodePng(cellsAtTerminalSize(source, where, cell_)), 1 + patches_, where.cols, where.rows, patches_);
  return out;
}

}  // namespace zelt
