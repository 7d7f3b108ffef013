#pragma once
// A size in pixels: a terminal's cell or text area, a picture; and the
// bounds of what is believed of one a terminal tells.

namespace zelt {

struct PixelSize {
  int width = 0, height = 0;  // 0 x 0: not known
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The largest screen believed: 8K, 7680 x 4320. The program's 80 x 30 cells
// fit on it, so no cell is wider than 96 pixels nor taller than 144.
inline constexpr PixelSize kLargestScreen{7680, 4320};
inline constexpr PixelSize kLargestCell{kLargestScreen.width / 80, kLargestScreen.height / 30};
// The smallest cell of a font that shows a letter at all.
inline constexpr PixelSize kSmallestCell{2, 4};

// A cell a real font on a real screen can have. The numbers come from the
// terminal, or from anything that writes to its input: nothing else of
// them is taken, and nothing is allocated for more.
constexpr bool believableCell(PixelSize cell) {
  return cell.width >= kSmallestCell.width && cell.width <= kLargestCell.width &&
         cell.height >= kSmallestCell.height && cell.height <= kLargestCell.height;
}

}  // namespace zelt
