// numericValue on any text: always a finite value, never -0, and the same
// value whatever blanks stand inside a decimal number or whatever follows a
// character that cannot continue one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "fuzz/require.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool sameValue(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double value = zelt::numericValue(text);
  ZELT_REQUIRE(std::isfinite(value));
  ZELT_REQUIRE(!(value == 0 && std::signbit(value)));

  // A type mark ends any number, so nothing after it counts.
  ZELT_REQUIRE(sameValue(zelt::numericValue(text + "%" + text), value));
  ZELT_REQUIRE(sameValue(zelt::numericValue(" \t\n" + text), value));

  // Decimal numbers skip blanks wherever they stand; radix ones do not.
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string::npos || text[first] != '&') {
    std::string packed;
    for (char c : text)
      if (!isBlank(c)) packed += c;
    if (packed.empty() || packed[0] != '&') ZELT_REQUIRE(sameValue(zelt::numericValue(packed), value));
  }

  // A sign before a number that starts with a digit negates it.
  if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
    const double negated = zelt::numericValue("-" + text);
    ZELT_REQUIRE(negated == -value);
  }
  return 0;
}
