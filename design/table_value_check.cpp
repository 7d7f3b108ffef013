#include "design/table_value_check.h"

#include <cmath>

namespace zelt {

bool isNextTableValue(double previous, double value) {
  const float kept = static_cast<float>(value);
  return std::isfinite(kept) && kept > 0 && value > previous;
}

bool holdsSoundValues(RecordFile& table) {
  double previous = 0;
  for (std::uint64_t n = 1; n <= table.recordCount(); ++n) {
    const auto value = table.read(n);
    if (!value || !isNextTableValue(previous, *value)) return false;
    previous = *value;
  }
  return true;
}

}  // namespace zelt
