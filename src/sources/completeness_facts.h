#pragma once
// Reads from the company file and the budgets what the completeness checks need (the collect
// step of the checks; engine/completeness judges the facts).
#include <optional>
#include <string>
#include <vector>

#include "engine/completeness.h"

namespace tallis {

struct AppState;
class Ui;
class JobList;

struct CompletenessScope {
  Date periodFirst{}, periodLast{}, today{}, yearLast{};
  std::vector<int> sites;  // the ticked sites, as indexes in the job list
  std::string nextYearWorkbook;
  bool nextYearWorkbookFound = false;
};

// The facts, or nothing when a read failed (the user was told why through `ui`). Opens the
// connection and closes it again.
std::optional<CompletenessFacts> ReadCompletenessFacts(AppState& state, Ui& ui, const JobList& jobs,
                                                       const CompletenessScope& scope);

}  // namespace tallis
