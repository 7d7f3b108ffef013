#pragma once
// The design report as text: the panel's rows where the panel puts them,
// then the figures the panel leaves out. UTF-8, one line end after each line.
#include <string>

#include "report/design_report.h"

namespace zelt {

std::string reportText(const DesignReport& report);

}  // namespace zelt
