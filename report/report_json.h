#pragma once
// The design report as one JSON object, keys in the order of the text report.
#include <nlohmann/json.hpp>

#include "report/design_report.h"

namespace zelt {

nlohmann::ordered_json reportJson(const DesignReport& report);

}  // namespace zelt
