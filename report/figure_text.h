#pragma once
// Figures of the report as words around them want them: the program's number
// text without the blank it keeps for a sign, resistors with K or M, and the
// panel's code page 437 texts in UTF-8.
#include <string>
#include <string_view>

namespace zelt {

// "9.148148", "-8.518518", ".05": the number text of every printed real.
std::string figure(float value);

// "330 KΩ", "47 Ω", as the panel scales them.
std::string resistanceText(float ohms);

std::string utf8FromCp437(std::string_view text);

}  // namespace zelt
