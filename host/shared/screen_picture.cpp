#include "host/shared/screen_picture.h"

namespace zelt {

IndexedImage graphicsPicture(const GraphicsScreen& screen) {
  return IndexedImage{kGraphicsWidth, kGraphicsHeight, screen.pixels()};
}

IndexedImage textPicture(const TextScreen& screen, const Font& font) {
  IndexedImage image{kColumns * kGlyphWidth, screen.rows() * kGlyphHeight, {}};
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int row = 1; row <= screen.rows(); ++row) {
    for (int col = 1; col <= kColumns; ++col) {
      const Cell& cell = screen.cell(row, col);
      const Glyph& glyph = font.glyphs[cell.code];
      for (int gy = 0; gy < kGlyphHeight; ++gy) {
        const int y = (row - 1) * kGlyphHeight + gy;
        for (int gx = 0; gx < kGlyphWidth; ++gx) {
          const int x = (col - 1) * kGlyphWidth + gx;
          const bool on = glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx);
          image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
              on ? cell.fg : static_cast<std::uint8_t>(cell.bg & 7);
        }
      }
    }
  }
  return image;
}

IndexedImage screenPicture(const Console& console, const Font& font) {
  if (const GraphicsScreen* g = console.graphics()) return graphicsPicture(*g);
  return textPicture(console.screen(), font);
}

}  // namespace zelt
