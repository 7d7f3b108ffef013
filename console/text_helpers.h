#pragma once
// Text pieces the screens are built from, free of any screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelt {

std::string blanks(std::size_t count);
// `count` copies of one code page 437 glyph; none for a count below 1.
std::string repeatGlyph(int count, std::uint8_t code);
// ASCII letters upper-cased, everything else as it is.
std::string upperCase(std::string_view text);
std::string leftText(std::string_view text, std::size_t count);

}  // namespace zelt
