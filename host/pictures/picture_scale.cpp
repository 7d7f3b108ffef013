#include "host/pictures/picture_scale.h"

#include <algorithm>
#include <vector>

namespace zelt {
namespace {

// For each target position, the source range [first, last) it takes.
// Shrinking, the ranges cover every source position; growing, each is the
// one pixel under the target's centre, so shapes stay crisp.
struct Span {
  int first, last;
};

std::vector<Span> spans(int from, int to) {
  std::vector<Span> out(static_cast<std::size_t>(to));
  for (int t = 0; t < to; ++t) {
    if (to >= from) {
      const int centre = static_cast<int>((2LL * t + 1) * from / (2LL * to));
      out[static_cast<std::size_t>(t)] = {centre, centre + 1};
      continue;
    }
    const int first = static_cast<int>(static_cast<long long>(t) * from / to);
    const int last = static_cast<int>((static_cast<long long>(t + 1) * from + to - 1) / to);
    out[static_cast<std::size_t>(t)] = {first, last};
  }
  return out;
}

}  // namespace

IndexedImage cropPicture(const IndexedImage& image, int x, int y, int w, int h) {
  IndexedImage out{w, h, {}};
  out.pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int row = y; row < y + h; ++row) {
    const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(row) * image.width + x;
    out.pixels.insert(out.pixels.end(), start, start + w);
  }
  return out;
}

IndexedImage scalePicture(const IndexedImage& image, int w, int h) {
  if (w == image.width && h == image.height) return image;
  const std::vector<Span> xs = spans(image.width, w), ys = spans(image.height, h);
  IndexedImage out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
  auto dst = out.pixels.begin();
  for (const Span& sy : ys) {
    for (const Span& sx : xs) {
      std::uint8_t best = 0;
      for (int y = sy.first; y < sy.last; ++y)
        for (int x = sx.first; x < sx.last; ++x) best = std::max(best, image.at(x, y));
      *dst++ = best;
    }
  }
  return out;
}

}  // namespace zelt
