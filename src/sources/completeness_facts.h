#pragma once
// Reads from the company file and the budgets what the completeness checks need (the collect
// step of the checks; engine/completeness judges the facts).
#include <optional>
#include <string>
#include <vector>

#include "core/named_file.h"
#include "engine/completeness.h"
#include "platform/result.h"
#include "sources/read_progress.h"

namespace tallis {

class Connection;
class JobList;

struct CompletenessScope {
  Date periodFirst{}, periodLast{}, today{}, yearLast{};
  std::vector<int> sites;  // the ticked sites, as indexes in the job list
  std::string nextYearWorkbook;
  bool nextYearWorkbookFound = false;
};

struct CompletenessRead {
  CompletenessFacts facts;
  // The budget workbook's warning of ticked sites without budget rows; empty when none.
  std::string budgetWarning;
};

// The facts, read on the open connection; the budgets from `budgetFile` when it is named, else
// the company file's job budgets. A Failure, in the user's words and with its title, when a read
// failed.
Result<CompletenessRead> ReadCompletenessFacts(Connection* connection, const JobList& jobs,
                                               const CompletenessScope& scope,
                                               const NamedFile& budgetFile,
                                               const ReadProgress& progress = {});

}  // namespace tallis
