/*
 * Connection steps behind the main window's commands, all turning on AppState's Connected flag:
 * the load connects briefly and always ends disconnected, and a report connects only on demand.
 */
#include "ui/main_commands.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/company_info.h"
#include "data/open_connection.h"

namespace tallis {

bool ConnectAtLoad(AppState& state, Ui& ui) {
  bool keepRunning = true;
  if (!state.Connected) {
    OpenConnection(state, ui);
    if (state.Connected) keepRunning = ReadCompanyInfo(state, ui);
    CloseConnection(state);
  }
  state.Connected = false;
  return keepRunning;
}

void ReportButtonClick(AppState& state, Ui& ui, const std::string& code, const ReportRunner& run) {
  state.ReportCode = code;
  if (!state.Connected) OpenConnection(state, ui);
  // A failed connection stops here, with the code already recorded.
  if (!state.Connected) {
    ui.message(kPleaseConnectText, {}, Buttons::Ok);
    return;
  }
  run(state, ui, state.ReportCode);
}

}  // namespace tallis
