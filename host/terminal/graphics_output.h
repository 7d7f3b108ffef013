#pragma once
// A way of showing the graphics screen on a terminal. The terminal host
// holds one and hands it every frame while the graphics screen is up; the
// cell view is one such way, pictures (sixel, kitty) are others.
#include <string>

#include "console/graphics_screen.h"
#include "console/text_screen.h"
#include "host/terminal/pixel_size.h"
#include "host/terminal/terminal_renderer.h"

namespace zelt {

struct GraphicsFrame {
  const GraphicsScreen& pixels;
  // The graphics screen's 80 x 30 text grid: the cursor, and row 30 (the
  // prompt and its entry) for an output that keeps that row as cells.
  const TextScreen& text;
  TermSize size;  // the terminal's, never smaller than 80 x 30
};

class GraphicsOutput {
 public:
  virtual ~GraphicsOutput() = default;

  // Bytes that bring the terminal from what it shows to the frame, by
  // difference where the output can. `cells` is the host's renderer of text
  // cells; an output that shows rows 1-29 as a picture renders row 30
  // through it with firstRow 30 and sends the picture again whenever
  // cells.redrewAll() says the terminal was cleared.
  virtual std::string render(const GraphicsFrame& frame, TerminalRenderer& cells) = 0;

  // The terminal's contents are unknown (resize, continue after a stop, a
  // switch from the text screen): show everything next time.
  virtual void invalidate() = 0;

  // Bytes that take the output's own marks off the terminal when the
  // graphics screen goes (clearing the cells does not remove every picture).
  virtual std::string leave() { return {}; }

  // Whether the output is drawn to the terminal's cell size in pixels, and
  // that size as the terminal last told it ({0, 0}: unknown).
  virtual bool usesCellSize() const { return false; }
  virtual void setCellSize(PixelSize) {}
};

}  // namespace zelt
