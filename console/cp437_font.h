#pragma once
// The 8 x 16 code page 437 font the platform provides for text on the
// graphics screen and in pictures of the text screen. Generated at build
// time from GNU Unifont.
#include "console/font.h"

namespace zelt {

const Font& cp437Font();

}  // namespace zelt
