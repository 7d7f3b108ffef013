#include "design/component_computation.h"

namespace zelt {

void computeComponents(Console&, DesignState&, const std::filesystem::path&) {}

}  // namespace zelt
