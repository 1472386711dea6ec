/*
 * Checks ProcessAlive against the running process, an ended child and numbers no process has.
 */
#include "platform/base/process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vex {
namespace {

TEST(ProcessAlive, OwnProcessLivesAndAReapedChildDoesNot) {
  EXPECT_TRUE(ProcessAlive(CurrentProcessId()));
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  // An unreaped child stays a zombie that kill still finds.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(ProcessAlive(int(child)));
  EXPECT_FALSE(ProcessAlive(0));
  EXPECT_FALSE(ProcessAlive(-1));
}

}  // namespace
}  // namespace vex
