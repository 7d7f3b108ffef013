#pragma once
// How the programs' entries end: the status of every way out of the program.
#include <functional>

namespace zelt {

// Runs `program` and gives its status: what it returns, a ProgramExit's
// status, or 1 for any other exception, whose message goes to stderr after
// `restore` (when given) has put the screen back.
int exitStatusOf(const std::function<int()>& program, void (*restore)() noexcept = nullptr);

}  // namespace zelt
