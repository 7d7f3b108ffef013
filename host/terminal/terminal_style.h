#pragma once
// How the 16 PC colours reach a terminal: as their exact RGB where the
// terminal takes 24-bit colour, else as the nearest of the colours its
// terminfo entry says it has: 16 ANSI colours; 8, the bright foregrounds in
// bold as such terminals show them; none, the terminal's own colours.
#include <string>

namespace zelt {

enum class ColorMode { Mono, Ansi8, Ansi16, TrueColor };

// From terminfo's colour count and the value of COLORTERM (null when
// unset), which wins when it says 24-bit.
ColorMode colorModeFor(int colours, const char* colorterm);

// SGR parameters, without CSI and the final 'm', for colours 0-15; empty
// where the mode shows no colour.
std::string foregroundParams(int fg, ColorMode mode);
std::string backgroundParams(int bg, ColorMode mode);

}  // namespace zelt
