#pragma once
// A single as the screens print it.
#include <string>

namespace zelt {

std::string formatNumber(float value);

// The number as printNumber prints it: its text and a trailing blank.
std::string printedNumber(float value);

}  // namespace zelt
