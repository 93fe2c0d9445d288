#pragma once
// What the main window's commands do, apart from the window itself.
#include <functional>
#include <string>

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kPleaseConnectText = "Please connect to a MYOB data file";

// Runs a report by its code ("TRD", "BGT", "CONS").
using ReportRunner = std::function<void(AppState&, Ui&, std::string& reportCode)>;

// The load's connection: proves the data source and reads the company information, then leaves
// the program disconnected. False when the program must end (the date-format fix was refused).
[[nodiscard]] bool ConnectAtLoad(AppState& state, Ui& ui);

// A report button: records the code, connects when needed, then runs the report.
void ReportButtonClick(AppState& state, Ui& ui, const std::string& code, const ReportRunner& run);

}  // namespace tallis
