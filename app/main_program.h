#pragma once
#include <filesystem>
#include <functional>

#include "console/console.h"
#include "state/design_state.h"

namespace zelt {

// Told of each design as computeComponents leaves it, before the result
// panel rescales it: a page shows the design's report beside the result.
// A design abandoned for the menu is not told.
using ComputedDesign = std::function<void(const DesignState&)>;

// Finds the folder of the standard-value tables.
using TableDirectoryLookup = std::function<std::filesystem::path()>;

// The program: the title screen once, then the main loop until selection 3
// ends it through endProgram. The tables' folder is looked up at the first
// design, once: a lookup before the title would only delay it.
[[noreturn]] void runMainProgram(Console& console, DesignState& state, const TableDirectoryLookup& findTables,
                                 const ComputedDesign& computed = {});
// The same with the tables in `tableDir`.
[[noreturn]] void runMainProgram(Console& console, DesignState& state, const std::filesystem::path& tableDir,
                                 const ComputedDesign& computed = {});

}  // namespace zelt
