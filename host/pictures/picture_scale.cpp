#include "host/pictures/picture_scale.h"

namespace zelt {

IndexedImage cropPicture(const IndexedImage& image, int x, int y, int w, int h) {
  IndexedImage out{w, h, {}};
  out.pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int row = y; row < y + h; ++row) {
    const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width + x;
    out.pixels.insert(out.pixels.end(), start, start + w);
  }
  return out;
}

}  // namespace zelt
