#include "xlsx/guarded_child.h"

#include "xlsx/workbook_reader.h"

namespace tallis {

std::string RunGuarded(const ChildTask& task, const std::string& argument,
                       const ChildLimits& limits, const std::string& what) {
  ChildResult result = RunChild(task, argument, limits);
  switch (result.outcome) {
    case ChildOutcome::Answered:
      return std::move(result.answer);
    case ChildOutcome::NoPipe:
      throw WorkbookError(what + " cannot be read: no pipe (" + result.detail + ")");
    case ChildOutcome::NoProcess:
      throw WorkbookError(what + " cannot be read: no process (" + result.detail + ")");
    case ChildOutcome::WaitedTooLong:
      throw WorkbookError(what + " could not be read within " +
                          std::to_string(limits.waitMilliseconds / 1000) + " seconds");
    case ChildOutcome::AnswerTooLarge:
      throw WorkbookError(what + " holds more data than a budget or period workbook");
    case ChildOutcome::OutOfTime:
      throw WorkbookError(what + " took more time than any workbook should, so reading stopped");
    case ChildOutcome::Crashed:
      throw WorkbookError(what + " stopped its reader (" + result.detail +
                          "); the file is damaged or not a workbook");
    case ChildOutcome::Failed:
      break;
  }
  throw WorkbookError(what +
                      " could not be read; the file is damaged, too large or not a workbook");
}

}  // namespace tallis
