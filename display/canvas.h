#pragma once
// Drawing on the graphics screen: lines, boxes, flood fill, points, circles
// and pen-command strings, all in the screen's foreground. Each leaves the
// pen where the next pen-command string is to continue.
#include <string_view>

#include "console/graphics_screen.h"

namespace zelt {

// The straight line of pixels from (x1, y1) to (x2, y2), both ends included.
void drawLine(GraphicsScreen& g, int x1, int y1, int x2, int y2);
// The outline of the rectangle with opposite corners (x1, y1) and (x2, y2).
void drawBox(GraphicsScreen& g, int x1, int y1, int x2, int y2);
// Every pixel 4-connected to the seed without crossing `border` takes `fill`.
void floodFill(GraphicsScreen& g, int seedX, int seedY, int fill, int border);
// One pixel, where it lies on the surface; the pen moves there regardless.
void plotPoint(GraphicsScreen& g, int x, int y);
// A midpoint circle of the given radius.
void drawCircle(GraphicsScreen& g, int cx, int cy, int radius);
// One pen command: a direction letter (U D L R E F G H) and a pixel count.
// A string that is not one is ignored.
void drawPen(GraphicsScreen& g, std::string_view command);

}  // namespace zelt
