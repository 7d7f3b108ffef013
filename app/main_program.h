#pragma once
#include <filesystem>
#include <string>

#include "state/design_state.h"
#include "console/console.h"

namespace zelt {

// The program: the title screen once, then the main loop until selection 3
// ends it through endProgram. `tableDir` holds the standard-value tables.
[[noreturn]] void runMainProgram(Console& console, DesignState& state,
                                 const std::filesystem::path& tableDir);

void showTitleScreen(Console& console);
std::string showMainMenu(Console& console);
void showSelectionRefusal(Console& console);

}  // namespace zelt
