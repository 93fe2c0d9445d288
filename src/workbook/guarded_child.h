#pragma once
// Runs work on untrusted input in a short-lived child process with limits on memory, processor
// time and waiting time; the child's answer comes back over a pipe. Whatever the child does (a
// crash, a loop, a huge allocation) the program itself goes on and gets a WorkbookError.
#include <chrono>
#include <functional>
#include <string>

namespace tallis {

struct ChildLimits {
  unsigned long long memoryBytes = 1ull << 30;  // address space beyond what the program uses
  unsigned cpuSeconds = 20;
  int waitMilliseconds = 60'000;  // for the whole answer, however the child spends it
  unsigned long long answerBytes = 512ull << 20;  // largest answer taken
  // The clock the wait is measured on; a test passes its own.
  std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// `work` runs in the child and writes its answer to the descriptor; the child then ends. Returns
// the answer once the child ended normally; throws WorkbookError (naming `what`) otherwise.
std::string RunGuarded(const std::function<void(int fd)>& work, const ChildLimits& limits,
                       const std::string& what);

}  // namespace tallis
