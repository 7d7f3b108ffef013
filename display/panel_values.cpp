#include "display/panel_values.h"

namespace zelt {
namespace {

// The bounds and factors are singles; the kilo-ohm range starts at 999.
constexpr float kKiloLow = 999.0f;
constexpr float kKiloHigh = 999999.0f;
constexpr float kMegaEnd = 22100000.0f;
constexpr float kKilo = 0.001f;
constexpr float kMega = 0.000001f;  // the nearest single, 9.99999997e-07
constexpr float kMilli = 1000.0f;
constexpr float kVolt = 1.0f;

// The product is exact in long double and rounds once, where it is stored.
float product(float a, float b) { return static_cast<float>(static_cast<long double>(a) * b); }

}  // namespace

ScaledValue scaleResistance(float ohms) {
  if (ohms < kKiloLow) return {ohms, ""};
  if (ohms <= kKiloHigh) return {product(ohms, kKilo), "K"};
  if (ohms < kMegaEnd) return {product(ohms, kMega), "M"};
  return {ohms, ""};
}

bool inputInMillivolts(float volts) { return volts < kVolt; }

float millivolts(float volts) { return product(volts, kMilli); }

}  // namespace zelt
