#include "host/sixel_output.h"

#include "host/sixel_encoder.h"

namespace zelt {

std::string SixelOutput::showCells(const IndexedImage& source, CellRect where, bool) {
  return "\x1b[" + std::to_string(where.row) + ";" + std::to_string(where.col) + "H" +
         encodeSixel(cellsAtTerminalSize(source, where, cell_));
}

}  // namespace zelt
