#pragma once
// Root may read and write anything, so a case about refused permissions runs
// as nobody when the tests run as root: in a child process that gives up
// root first. The child's failures show on the shared output and end it
// with status 1; where root cannot become nobody the case is skipped.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace zelt::testing {

inline constexpr uid_t kNobody = 65534;
// The child's status when it could not give up root: the case is skipped.
inline constexpr int kCannotDrop = 77;

inline void runUnprivileged(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  const pid_t child = ::fork();
  // WebAssembly under node has no processes, nor anyone but root.
  if (child < 0 && errno == ENOSYS) GTEST_SKIP() << "no child processes here to give up root in";
  ASSERT_GE(child, 0) << "fork failed";
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0)
      ::_exit(kCannotDrop);
    // The child never returns into the test runner, whatever the body does.
    try {
      body();
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended on signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == kCannotDrop) GTEST_SKIP() << "root here cannot become nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (its failures are above)";
}

}  // namespace zelt::testing
