#pragma once
// The graphics screen as text cells: every cell shows its printed character
// or a symbol drawn from its 8 x 16 pixels. Works on any terminal.
#include "host/terminal/graphics_output.h"

namespace zelt {

class CellGraphicsOutput final : public GraphicsOutput {
 public:
  std::string render(const GraphicsFrame& frame, TerminalRenderer& cells) override;
  // The renderer keeps everything this output shows.
  void invalidate() override {}
};

}  // namespace zelt
