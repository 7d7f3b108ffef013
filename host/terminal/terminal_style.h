#pragma once
// How the 16 PC colours reach a terminal: as their exact RGB where the
// terminal takes 24-bit colour, else as the nearest of the 16 ANSI colours.
#include <string>

namespace zelt {

enum class ColorMode { Ansi16, TrueColor };

// From the value of COLORTERM (null when unset).
ColorMode colorModeFromEnv(const char* colorterm);

// SGR parameters, without CSI and the final 'm', for colours 0-15.
std::string foregroundParams(int fg, ColorMode mode);
std::string backgroundParams(int bg, ColorMode mode);

}  // namespace zelt
