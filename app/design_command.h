#pragma once
// `zelt design`: one design from the command line. The answers are checked as
// the entry form checks them, the stage is computed and rounded as in the
// program, and the result is printed as a report, as text or JSON.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "entry/given_answers.h"

namespace zelt {

extern const char kDesignUsage[];

struct DesignOptions {
  GivenAnswers answers;
  bool single = false;
  bool json = false;
  bool help = false;
  std::optional<std::filesystem::path> png;
  std::optional<std::string> spice;  // "-" for standard output
};

// The options from the arguments after "design"; an error text when they are
// not well formed, else empty.
std::string parseDesignOptions(const std::vector<std::string>& args, DesignOptions& options);

// The whole command: the report on `out`, refusals and errors on `err`. Gives
// the exit status: 0 done, 2 a bad option or a refused answer, 1 a table that
// cannot be used, or a PNG or netlist that cannot be written.
int runDesignCommand(const std::vector<std::string>& args, const std::filesystem::path& tableDir,
                     std::ostream& out, std::ostream& err);

}  // namespace zelt
