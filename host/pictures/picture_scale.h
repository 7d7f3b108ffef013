#pragma once
// Parts of a picture.
#include "host/shared/screen_picture.h"

namespace zelt {

// The w x h pixels from (x, y); the rectangle lies inside the picture.
IndexedImage cropPicture(const IndexedImage& image, int x, int y, int w, int h);

}  // namespace zelt
