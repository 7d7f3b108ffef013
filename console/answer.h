#pragma once
// Taking the answer out of an entered line: leading blanks skipped, a quoted
// answer up to its closing quote, else up to a comma with trailing blanks
// removed. A comma after an unquoted answer, or anything but blanks after a
// closing quote, refuses the line.
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

std::optional<std::string> takeAnswer(std::string_view line);

}  // namespace zelt
