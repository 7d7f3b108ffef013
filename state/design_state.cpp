#include "state/design_state.h"

namespace zelt {

void resetProgramState(DesignState& state) { state = DesignState{}; }

}  // namespace zelt
