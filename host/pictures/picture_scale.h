#pragma once
// Parts of a picture and the picture at another size. Shrinking maps each
// target pixel to the block of source pixels under it and keeps the highest
// colour number there, so that on the graphics screen's dark grounds
// (black 0, blue 1) a line one pixel wide survives; growing repeats pixels.
#include "host/shared/screen_picture.h"

namespace zelt {

// The w x h pixels from (x, y); the rectangle lies inside the picture.
IndexedImage cropPicture(const IndexedImage& image, int x, int y, int w, int h);

// `image` at w x h; the same picture when the size is its own.
IndexedImage scalePicture(const IndexedImage& image, int w, int h);

}  // namespace zelt
