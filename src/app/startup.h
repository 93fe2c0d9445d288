#pragma once
// Start-up: the settings file, its repairs and the spreadsheet version probe.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files.h"

namespace tallis {

struct AppState;
class Ui;

enum class ErrorChoice { Retry, End };

// The global error routine's message for an error number and description.
std::string ErrorActionText(int number, const std::string& description);
// Why the file named as the settings file is not read: not a regular file, or too large.
std::string NotSettingsText(const std::filesystem::path& path, ReadFailure failure);
// Shows the message; disk errors (70 to 72) answer Retry, everything else End.
ErrorChoice ErrorAction(Ui& ui, int number, const std::string& description);

// 2007 when the version text's number is above 10, 2003 otherwise, 0 when the probe throws.
int ProbeSpreadsheetVersion(const std::function<std::string()>& versionText);

// The version text of the workbook layer that stands in for the spreadsheet application.
std::string WorkbookLayerVersion();

// What start-up does when there is no settings file: the program writes a first one; a run without
// a window keeps the defaults and writes nothing.
enum class MissingSettings { Create, KeepDefaults };

// Runs start-up with the settings file at `settingsPath`. False when the program must end.
bool Startup(AppState& state, Ui& ui, const std::filesystem::path& settingsPath,
             const std::function<std::string()>& versionText = WorkbookLayerVersion,
             MissingSettings missing = MissingSettings::Create);

}  // namespace tallis
