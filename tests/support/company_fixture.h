#pragma once
// Small company files built in code, and an AppState connected to one.
#include <filesystem>
#include <memory>
#include <string>

#include "core/app_state.h"
#include "support/scripted_ui.h"

namespace tallis::test {

// A company file with the schema, one DataFileInformation row (unless `sql` replaces it) and the
// user Administrator with a blank password; then `sql` runs on it.
void MakeCompanyFile(const std::filesystem::path& path, const std::string& sql = {},
                     bool withInformation = true);

// Settings that reach `file` through the built-in driver as Administrator.
void PointSettingsAt(Settings& settings, const std::filesystem::path& file);

// An AppState with in-memory platform services and a fixed day-first locale.
std::unique_ptr<AppState> NewState(const std::string& dateFormat = "DD/MM/YYYY");

}  // namespace tallis::test
