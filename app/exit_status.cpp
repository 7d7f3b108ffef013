#include "app/exit_status.h"

#include <cstdio>
#include <exception>

#include "console/console_host.h"

namespace zelt {

int exitStatusOf(const std::function<int()>& program, void (*restore)() noexcept) {
  try {
    return program();
  } catch (const ProgramExit& e) {
    return e.status;
  } catch (const std::exception& e) {
    if (restore) restore();
    std::fprintf(stderr, "zelt: %s\n", e.what());
  } catch (...) {
    if (restore) restore();
    std::fputs("zelt: fatal error\n", stderr);
  }
  return 1;
}

}  // namespace zelt
