#pragma once
// The settings file: flat "key=value" lines, read once at start-up, rewritten whole on Exit.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kSettingsFileName = "TallisReports.Ini";
inline constexpr int kSettingsLinesRead = 42;
// Far beyond 42 lines of settings: a larger file is not read as one.
inline constexpr unsigned long long kSettingsFileLimit = 1 << 20;

// The file of a first run, CR LF line ends; the integer keys without a default are empty.
std::string DefaultSettingsText();

// Applies one line. An empty result means the line was taken; otherwise it says why the line was
// ignored (no "=", a number out of range, a key that is not known, "Key =" included).
std::string ParseSettingLine(Settings& settings, std::string_view line);

// A line as a message shows it: at most its first 80 characters, control bytes as \x0A.
std::string ShownSettingLine(std::string_view line);

struct IgnoredSettingLine {
  int lineNumber;
  std::string line;  // as ShownSettingLine gives it
  std::string reason;
};

// Applies the first 42 lines of the file's bytes; lines that cannot be taken are skipped and
// listed. The bytes are read as UTF-8 when they are valid UTF-8, else as Windows-1252.
std::vector<IgnoredSettingLine> ReadSettingsText(Settings& settings, std::string_view bytes);

// The start-up repairs of out-of-range values.
void RepairSettings(Settings& settings);

// The file's text for the current values (password line empty), in Windows-1252 when every
// character fits, else UTF-8.
std::string SettingsFileBytes(const Settings& settings);

// Where the settings file lives: beside the executable when that folder is writable, else in the
// per-user configuration folder.
std::filesystem::path DefaultSettingsPath();

// Rewrites the whole file. Never leaves a half-written file; on failure tells the user which file
// could not be written, keeps the old file, and answers false.
bool WriteSettings(AppState& state, Ui& ui);

// The message shown when the file cannot be written.
std::string SettingsWriteFailedText(const std::filesystem::path& path, const std::string& why);

}  // namespace tallis
