#pragma once
// What the main window's commands do, apart from the window itself.
#include <functional>

#include "core/report_request.h"

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kPleaseConnectText = "Please connect to a MYOB data file";

// Runs a report of a kind: asks what the report needs, then runs it.
using ReportRunner = std::function<void(AppState&, Ui&, ReportKind)>;

// The load's connection: proves the data source and reads the company information, then leaves
// the program disconnected. False when the program must end (the date-format fix was refused).
[[nodiscard]] bool ConnectAtLoad(AppState& state, Ui& ui);

// A report button: connects when needed, then runs the report.
void ReportButtonClick(AppState& state, Ui& ui, ReportKind kind, const ReportRunner& run);

// The program's report runner: the Report Options dialog (and the report-name dialog for a
// consolidated report) make the request, then the report runs from it.
void AskAndRunReport(AppState& state, Ui& ui, ReportKind kind);

}  // namespace tallis
