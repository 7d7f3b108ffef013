#pragma once
// The graphics screen seen as text cells, for a terminal that shows no
// pixels. A cell holding printed text shows its character in its colour on
// black. Any other cell shows its 8 x 16 pixels as one symbol in two of the
// colours it holds: a blank in its colour when it holds one, else a
// box-drawing glyph for straight lines and corners, or a braille pattern
// for anything else, so that a line one pixel wide never disappears.
#include "console/graphics_screen.h"
#include "host/terminal/cell_frame.h"

namespace zelt {

// Row 1..30, column 1..80.
ViewCell graphicsCell(const GraphicsScreen& screen, int row, int col);

// All 30 rows; the cursor is left at its default.
CellFrame graphicsCells(const GraphicsScreen& screen);

}  // namespace zelt
