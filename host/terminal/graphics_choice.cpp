#include "host/terminal/graphics_choice.h"

namespace zelt {

std::optional<GraphicsKind> graphicsKindNamed(std::string_view name) {
  if (name == "sixel") return GraphicsKind::Sixel;
  if (name == "kitty") return GraphicsKind::Kitty;
  if (name == "cells") return GraphicsKind::Cells;
  return std::nullopt;
}

GraphicsKind chooseGraphics(const TerminalFeatures& features, PixelSize cell) {
  if (features.kittyGraphics) return GraphicsKind::Kitty;
  if (features.sixel && cell.width > 0 && cell.height > 0) return GraphicsKind::Sixel;
  return GraphicsKind::Cells;
}

}  // namespace zelt
