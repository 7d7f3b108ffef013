#include "app/main_program.h"

#include <optional>

#include "design/component_computation.h"
#include "display/result_panel.h"
#include "display/schematic.h"
#include "entry/parameter_form.h"
#include "menu/main_menu.h"
#include "menu/title_screen.h"

namespace zelt {

void runMainProgram(Console& c, DesignState& state, const TableDirectoryLookup& findTables,
                    const ComputedDesign& computed) {
  showTitleScreen(c);
  std::optional<std::filesystem::path> tableDir;
  for (;;) {
    resetProgramState(state);
    const std::string answer = showMainMenu(c);
    state.selection = numericValue(answer);
    if (state.isDualSupply() || state.isSingleSupply()) {
      // M in the form, or a table that cannot be used, goes back to the menu.
      runParameterForm(c, state);
      if (state.returnToMenu) continue;
      if (!tableDir) tableDir = findTables();
      if (!computeComponents(c, state, *tableDir)) continue;
      if (computed) computed(state);
      drawSchematic(c, state);
      showResultPanel(c, state);
    } else if (state.endsProgram()) {
      c.clearScreen();
      c.endProgram(0);
    } else {
      showSelectionRefusal(c);
    }
  }
}

void runMainProgram(Console& c, DesignState& state, const std::filesystem::path& tableDir,
                    const ComputedDesign& computed) {
  const TableDirectoryLookup known = [&tableDir] { return tableDir; };
  runMainProgram(c, state, known, computed);
}

}  // namespace zelt
