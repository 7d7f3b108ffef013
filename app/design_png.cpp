#include "app/design_png.h"

namespace zelt {

// TODO(merge): wire to the graphics screen, the schematic and the PNG writer
// once they are in: a Console on an UnattendedHost, drawSchematic and
// showResultPanel on `computed`, then the graphics screen to `file`.
std::optional<std::string> writeDesignPng(DesignState, const std::filesystem::path&) {
  return "PNG output is not available in this build";
}

}  // namespace zelt
