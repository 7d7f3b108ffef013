#pragma once
// `zelt design` for the page: the command itself, run on an argument list,
// its output, its refusals and the files it wrote handed back together, so
// that the page shows what the command line gives and computes nothing of
// its own.
#include <filesystem>
#include <string>
#include <string_view>

namespace zelt {

// `arguments` is a JSON array of the texts after "design"; the command runs
// in `outputDir` (emptied first), where files named without a folder go.
// Gives a JSON object: "status" (the exit status), "out" (standard
// output), "text" (the report as text, as the command prints it without
// --json and --spice, from the same pass; empty when it stopped before its
// report), "err" (the refusals) and "files", each file written under
// `outputDir` by its path there ("plots/transfer.svg").
std::string pageDesign(std::string_view arguments, const std::filesystem::path& tableDir,
                       const std::filesystem::path& outputDir);

}  // namespace zelt
