#pragma once
// The ways of showing the graphics screen on a terminal, by kind: what the
// terminal host is given to make the one it chooses.
#include <memory>

#include "host/terminal/graphics_choice.h"
#include "host/terminal/graphics_output.h"

namespace zelt {

// `cell`: the terminal's cell in pixels, {0, 0} when it is not known.
std::unique_ptr<GraphicsOutput> makeGraphicsOutput(GraphicsKind kind, PixelSize cell);

}  // namespace zelt
