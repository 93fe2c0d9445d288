#pragma once
// Work on untrusted input done in a short-lived child process with limits on memory, processor
// time and waiting time; the child's answer comes back over a pipe. Whatever the child does (a
// crash, a loop, a huge allocation) the program itself goes on and is told what happened.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallis {

struct ChildLimits {
  unsigned long long memoryBytes = 1ull << 30;  // beyond what the program uses
  unsigned cpuSeconds = 20;
  int waitMilliseconds = 60'000;  // for the whole answer, however the child spends it
  unsigned long long answerBytes = 512ull << 20;  // largest answer taken
  // The clock the wait is measured on; a test passes its own.
  std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// What a child does: reads `argument`, writes its answer to the C runtime descriptor `out`. A plain
// function with a name, so that where there is no fork (Windows) the program starts itself again
// in its child mode and finds the work by that name.
struct ChildTask {
  const char* name;
  void (*run)(const std::string& argument, int out);
};

enum class ChildOutcome {
  Answered,        // ended normally: `answer` holds what it wrote
  NoPipe,          // `detail` says why
  NoProcess,       // `detail` says why
  WaitedTooLong,   // no answer within the waiting limit
  AnswerTooLarge,  // more than `answerBytes`
  OutOfTime,       // the processor-time limit ended it
  Crashed,         // ended by a signal or an exception: `detail` names it ("signal 11")
  Failed           // ended with a non-zero status (an exception inside the work, an exit)
};

struct ChildResult {
  ChildOutcome outcome = ChildOutcome::Failed;
  std::string answer;
  std::string detail;
};

ChildResult RunChild(const ChildTask& task, const std::string& argument, const ChildLimits& limits);

// The first thing main() does: when the program was started as a child for one of `tasks`, runs
// it and returns the exit status; nothing otherwise (and always nothing where children are forked).
std::optional<int> RunAsChildWhenAsked(int argc, char** argv,
                                       const std::vector<const ChildTask*>& tasks);

}  // namespace tallis
