#pragma once
// An 8 x 16 bitmap font for the 256 code page 437 characters. Each glyph is
// 16 rows of 8 pixels, the leftmost pixel in the high bit.
#include <array>
#include <cstdint>

namespace zelt {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

using Glyph = std::array<std::uint8_t, kGlyphHeight>;

struct Font {
  std::array<Glyph, 256> glyphs;
};

}  // namespace zelt
