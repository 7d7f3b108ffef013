#include "host/pictures/sixel_output.h"

#include "host/pictures/sixel_encoder.h"

namespace zelt {

std::string SixelOutput::showCells(const IndexedImage& source, CellRect where, bool) {
  return moveToCell(where.row, where.col) + encodeSixel(cellsAtTerminalSize(source, where, cell_));
}

std::string SixelOutput::scrollUp(int rows) {
  return "\x1b[" + std::to_string(offset_.rows + 1) + ";" + std::to_string(offset_.rows + kPictureRows) + "r\x1b[" +
         std::to_string(rows) + "S\x1b[r";
}

}  // namespace zelt
