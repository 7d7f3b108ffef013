#pragma once
// Keys as one readable text for expectations: "a{Enter}{Ctrl+Left}".
#include <string>
#include <vector>

#include "console/key.h"

namespace zelt::testing {

inline std::string describeKeys(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& k : keys) out += describeKey(k);
  return out;
}

}  // namespace zelt::testing
