#pragma once
// Untrusted input read in a guarded child process (see platform/child_process.h); what goes wrong
// there reaches the program as a Failure naming the file.
#include <string>

#include "platform/child_process.h"
#include "platform/result.h"

namespace tallis {

// Runs the task on `argument` in a child; its answer once the child ended normally, else a Failure
// naming `what`.
Result<std::string> RunGuarded(const ChildTask& task, const std::string& argument,
                               const ChildLimits& limits, const std::string& what);

}  // namespace tallis
