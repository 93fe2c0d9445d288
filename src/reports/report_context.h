#pragma once
// What a report takes from the run's lasting state, gathered by the front ends (models/
// report_context_of): nothing in reports/ or below sees the application state or the settings.
#include <string>

#include "core/named_file.h"
#include "engine/accounts.h"
#include "layout/print_style.h"

namespace tallis {

class Connection;
class Ui;

struct ReportContext {
  Connection* connection = nullptr;  // the company file; null when none is open
  bool builtInDriver = false;        // the built-in engine, whose dates are typeless text
  AccountRules accounts;
  int firstMonth = 4;  // the financial year's first month
  NamedFile periodFile, budgetFile;
  bool showReadDates = false;  // the debug setting shows the dates a report reads
  PrintStyle style;
};

// With the debug setting, the dates a report reads are shown first.
void ShowReadDates(const ReportContext& context, Ui& ui, Date from, Date to);

}  // namespace tallis
