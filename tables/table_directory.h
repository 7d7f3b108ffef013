#pragma once
// Where the standard-value tables are: beside the executable's checkout
// (<exe dir>/../data) or where `cmake --install` put them
// (<exe dir>/../share/zelt).
#include <filesystem>

namespace zelt {

// The first candidate that holds a table, else the first that exists, else
// the first candidate (the table open then reports the missing file).
std::filesystem::path findTableDirectory();

// The same search from a given executable path (for tests).
std::filesystem::path findTableDirectory(const std::filesystem::path& executable);

}  // namespace zelt
