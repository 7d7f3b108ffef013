#include "console/console.h"

namespace zelt {

// Placeholder until the exact number format lands.
std::string formatNumber(float value) { return value < 0 ? "-?" : " ?"; }

}  // namespace zelt
