#include "display/canvas.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace zelt {
namespace {

std::uint8_t ink(const GraphicsScreen& g) { return static_cast<std::uint8_t>(g.foreground()); }

}  // namespace

void drawLine(GraphicsScreen& g, int x1, int y1, int x2, int y2) {
  // Bresenham's line, stepping from the first end point to the second.
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (int x = x1, y = y1;;) {
    g.setPixel(x, y, ink(g));
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  g.setPenPosition({x2, y2});
}

void drawBox(GraphicsScreen& g, int x1, int y1, int x2, int y2) {
  drawLine(g, x1, y1, x2, y1);
  drawLine(g, x2, y1, x2, y2);
  drawLine(g, x2, y2, x1, y2);
  drawLine(g, x1, y2, x1, y1);
  g.setPenPosition({x2, y2});
}

void floodFill(GraphicsScreen& g, int seedX, int seedY, int fill, int border) {
  g.setPenPosition({seedX, seedY});
  if (!GraphicsScreen::inside(seedX, seedY) || g.pixel(seedX, seedY) == (border & 15)) return;
  // An explicit stack and a visited map: pixels already in the fill colour
  // are crossed and overwritten like any other, only the border stops it.
  std::vector<bool> seen(static_cast<std::size_t>(kGraphicsWidth) * kGraphicsHeight);
  std::vector<Point> stack{{seedX, seedY}};
  const auto at = [](int x, int y) { return static_cast<std::size_t>(y) * kGraphicsWidth + static_cast<std::size_t>(x); };
  seen[at(seedX, seedY)] = true;
  while (!stack.empty()) {
    const Point p = stack.back();
    stack.pop_back();
    g.setPixel(p.x, p.y, static_cast<std::uint8_t>(fill & 15));
    for (const Point n : {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
      if (!GraphicsScreen::inside(n.x, n.y) || seen[at(n.x, n.y)]) continue;
      if (g.pixel(n.x, n.y) == (border & 15)) continue;
      seen[at(n.x, n.y)] = true;
      stack.push_back(n);
    }
  }
}

void plotPoint(GraphicsScreen& g, int x, int y) {
  g.setPixel(x, y, ink(g));
  g.setPenPosition({x, y});
}

void drawCircle(GraphicsScreen& g, int cx, int cy, int radius) {
  int x = 0, y = radius, d = 1 - radius;
  while (x <= y) {
    for (const Point p : {Point{x, y}, Point{y, x}, Point{-x, y}, Point{-y, x}, Point{x, -y}, Point{y, -x},
                          Point{-x, -y}, Point{-y, -x}})
      g.setPixel(cx + p.x, cy + p.y, ink(g));
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  g.setPenPosition({cx, cy});
}

void drawPen(GraphicsScreen& g, std::string_view command) {
  if (command.size() < 2) return;
  int n = 0;
  const char* end = command.data() + command.size();
  const auto [rest, ec] = std::from_chars(command.data() + 1, end, n);
  // Counts past any screen size would only overflow the coordinates.
  if (ec != std::errc{} || rest != end || n < 0 || n > 65535) return;
  int dx = 0, dy = 0;
  switch (command[0] & ~0x20) {  // either case
    case 'U': dy = -n; break;
    case 'D': dy = n; break;
    case 'L': dx = -n; break;
    case 'R': dx = n; break;
    case 'E': dx = n; dy = -n; break;
    case 'F': dx = n; dy = n; break;
    case 'G': dx = -n; dy = n; break;
    case 'H': dx = -n; dy = -n; break;
    default: return;
  }
  const Point from = g.penPosition();
  drawLine(g, from.x, from.y, from.x + dx, from.y + dy);
}

}  // namespace zelt
