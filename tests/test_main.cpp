// The tests' main(): where children cannot be forked (Windows) the test program is also the guarded
// child that the tests start.
#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "support/child_tasks.h"

int main(int argc, char** argv) {
  if (auto status = tallis::RunAsChildWhenAsked(argc, argv, tallis::test::ChildTasksOfTests()))
    return *status;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
