#pragma once
// What a report takes from the run's lasting state, gathered once at the report's entry: nothing
// below it sees the application state or the settings.
#include <string>

#include "core/named_file.h"
#include "engine/accounts.h"
#include "layout/print_style.h"

namespace tallis {

struct AppState;
struct Settings;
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

ReportContext ReportContextOf(const AppState& state);

AccountRules AccountRulesOf(const Settings& settings);

// The locale's paper, else the company file's country's.
PaperSize PaperFor(const AppState& state);

struct PageLengths {
  int portrait, landscape, bodyFont;
};
// The printed page lengths: from the settings, or from the body font when PTLines is 0.
PageLengths PageLengthsFor(const Settings& settings);

// With the debug setting, the dates a report reads are shown first.
void ShowReadDates(const ReportContext& context, Ui& ui, Date from, Date to);

}  // namespace tallis
