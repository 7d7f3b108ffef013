#pragma once
// How the result panel shows a value: resistors scaled to kilo-ohms or
// mega-ohms with their letter, the input in millivolts below 1 V. Each
// product is a single, as it is stored back and printed.
#include <string>

namespace zelt {

struct ScaledValue {
  float value;         // what is printed and stored back
  std::string letter;  // "K", "M" or empty
};

// 999 <= ohms <= 999999: kilo-ohms; below 22100000: mega-ohms; else as is.
ScaledValue scaleResistance(float ohms);

// Below 1 V the input is shown, and stored back, in millivolts.
bool inputInMillivolts(float volts);
float millivolts(float volts);

}  // namespace zelt
