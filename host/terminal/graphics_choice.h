#pragma once
// How the graphics screen reaches the terminal: as pictures where the
// terminal shows them (the kitty protocol first, then sixel), else as cells.
// The user's choice, when given, wins over what the terminal said.
#include <optional>
#include <string_view>

#include "host/terminal/pixel_size.h"
#include "host/terminal/terminal_probe.h"

namespace zelt {

enum class GraphicsKind { Cells, Sixel, Kitty };

// "sixel", "kitty" or "cells"; anything else is no choice.
std::optional<GraphicsKind> graphicsKindNamed(std::string_view name);

// Sixel needs the cell size to line the picture up with the cells.
GraphicsKind chooseGraphics(const TerminalFeatures& features, PixelSize cell);

}  // namespace zelt
