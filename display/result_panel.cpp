#include "display/result_panel.h"

namespace zelt {

void showResultPanel(Console&, DesignState&) {}

}  // namespace zelt
