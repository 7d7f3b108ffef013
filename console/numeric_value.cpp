#include "console/console.h"

namespace zelt {

// Placeholder until the numeric value lands.
double numericValue(std::string_view) { return 0; }

}  // namespace zelt
