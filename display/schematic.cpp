#include "display/schematic.h"

namespace zelt {

void drawSchematic(Console&, const DesignState&) {}

}  // namespace zelt
