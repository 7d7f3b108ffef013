#pragma once
// `zelt design --spice FILE`: the netlist of the design, written whole or
// not at all.
#include <iosfwd>
#include <optional>
#include <string>

#include "report/design_report.h"

namespace zelt {

// Writes the netlist to `file`, or to `standardOutput` when `file` is "-".
// The text goes to a new file beside `file`, which then takes its name, so
// that a failure leaves neither a half-written netlist nor a stray file.
// Gives the reason (the system's error text) when it cannot be written.
std::optional<std::string> writeSpiceFile(const DesignReport& report, const std::string& file,
                                          std::ostream& standardOutput);

// The report's line that says where the netlist went.
std::string spiceFileLine(const std::string& file);

}  // namespace zelt
