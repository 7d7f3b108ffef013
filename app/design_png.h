#pragma once
// The graphics screen of a computed design, written as a PNG file.
#include <filesystem>
#include <optional>
#include <string>

#include "state/design_state.h"

namespace zelt {

// Draws the schematic and the result panel of `computed` (as computeComponents
// left it) exactly as the interactive program shows them, and writes that
// screen to `file`. Gives an error text, or nothing when the file is written.
std::optional<std::string> writeDesignPng(DesignState computed, const std::filesystem::path& file);

}  // namespace zelt
