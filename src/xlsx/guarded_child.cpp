/*
 * Runs a task in a child process and turns its outcome into either the child's answer or a Failure
 * whose message starts with `what` and is chosen per outcome.
 */
#include "xlsx/guarded_child.h"

namespace tallis {

Result<std::string> RunGuarded(const ChildTask& task, const std::string& argument,
                               const ChildLimits& limits, const std::string& what) {
  ChildResult result = RunChild(task, argument, limits);
  switch (result.outcome) {
    case ChildOutcome::Answered:
      return std::move(result.answer);
    case ChildOutcome::NoPipe:
      return Failure(what + " cannot be read: no pipe (" + result.detail + ")");
    case ChildOutcome::NoProcess:
      return Failure(what + " cannot be read: no process (" + result.detail + ")");
    case ChildOutcome::WaitedTooLong:
      // Whole seconds, truncated: a 2500 ms limit is reported as 2 seconds.
      return Failure(what + " could not be read within " +
                     std::to_string(limits.waitMilliseconds / 1000) + " seconds");
    case ChildOutcome::AnswerTooLarge:
      return Failure(what + " holds more data than a budget or period workbook");
    case ChildOutcome::OutOfTime:
      return Failure(what + " took more time than any workbook should, so reading stopped");
    case ChildOutcome::Crashed:
      return Failure(what + " stopped its reader (" + result.detail +
                     "); the file is damaged or not a workbook");
    // Failed, and any outcome not listed, reaches the general message after the switch.
    case ChildOutcome::Failed:
      break;
  }
  return Failure(what + " could not be read; the file is damaged, too large or not a workbook");
}

}  // namespace tallis
