#pragma once
// Runs the report that a report code names.
#include <string>

namespace tallis {

struct AppState;
class Ui;

void RunReport(AppState& state, Ui& ui, std::string& reportCode);

}  // namespace tallis
