#include "host/pictures/cell_graphics_output.h"

#include "host/pictures/graphics_cells.h"

namespace zelt {

std::string CellGraphicsOutput::render(const GraphicsFrame& frame, TerminalRenderer& cells) {
  CellFrame view = graphicsCells(frame.pixels);
  view.cursor = cursorOf(frame.text);
  return cells.render(view, frame.size);
}

}  // namespace zelt
