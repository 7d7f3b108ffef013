#pragma once
// A size in pixels: a terminal's cell or text area, a picture.

namespace zelt {

struct PixelSize {
  int width = 0, height = 0;  // 0 x 0: not known
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

}  // namespace zelt
