#pragma once
// A report's context gathered from the run's lasting state: where the application state stops.
#include "engine/accounts.h"
#include "platform/locale_format.h"
#include "reports/report_context.h"

namespace tallis {

struct AppState;
struct Settings;

ReportContext ReportContextOf(const AppState& state);

AccountRules AccountRulesOf(const Settings& settings);

// The locale's paper, else the company file's country's.
PaperSize PaperFor(const AppState& state);

struct PageLengths {
  int portrait, landscape, bodyFont;
};
// The printed page lengths: from the settings, or from the body font when PTLines is 0.
PageLengths PageLengthsFor(const Settings& settings);

}  // namespace tallis
