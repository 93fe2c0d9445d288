#pragma once
// Children that misbehave on purpose, for the tests of the guarded child. They are plain functions
// known to the test program's main(), which runs them when started as a child (Windows).
#include <vector>

#include "platform/child_process.h"

namespace tallis::test {

extern const ChildTask kAnswerTask;  // writes as many "x" as its argument says
extern const ChildTask kCrashTask;
extern const ChildTask kAbortTask;
extern const ChildTask kSpinTask;
extern const ChildTask kHangTask;
extern const ChildTask kThrowTask;
extern const ChildTask kExitTask;
extern const ChildTask kGrowTask;  // asks for 512 MB

// Every task above and the program's own.
const std::vector<const ChildTask*>& ChildTasksOfTests();

}  // namespace tallis::test
