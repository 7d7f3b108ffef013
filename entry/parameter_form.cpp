#include "entry/parameter_form.h"

namespace zelt {

void runParameterForm(Console&, DesignState&) {}

}  // namespace zelt
