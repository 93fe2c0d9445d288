/*
 * Reads the settings file into the run's state at start-up and tells the user, through the Ui,
 * what stopped or changed it. Startup turns a folder away, then loops: it writes a default file
 * where none exists (unless defaults are to be kept) and reads it within kSettingsFileLimit.
 * Failures become numbered errors that ErrorAction shows and may retry. Once the settings are in,
 * it repairs them, moves a saved password to the credential store and records the spreadsheet
 * version.
 */
#include "app/startup.h"

#include <cerrno>
#include <cstring>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "core/ui.h"
#include "platform/credential_store.h"
#include "platform/files.h"
#include "platform/numeric_text.h"

namespace tallis {
namespace {

constexpr int kMaxRetries = 3;
constexpr const char* kSupportLines =
    "Tallis Reports support\r\n"
    "support@tallisreports.co.nz";

// Maps an errno value to the numbers the error message shows. ErrorAction offers Retry only for 70
// to 72, so permission and media errors are retried, while a missing path, a full disk and
// anything else end start-up.
int DiskErrorNumber(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;  // permission denied
    case ENOENT:
    case ENOTDIR:
      return 76;  // path not found
    case ENOSPC:
      return 61;  // disk full
    case EIO:
      return 72;  // disk-media error
    default:
      return 75;  // path/file access error
  }
}

std::string IgnoredLinesText(const std::filesystem::path& path,
                             const std::vector<IgnoredSettingLine>& ignored) {
  std::string text =
      "Some lines of the settings file were ignored:\r\n" + Utf8OfPath(path) + "\r\n";
  for (const auto& line : ignored) {
    text += "\r\nLine " + std::to_string(line.lineNumber) + ": \"" + line.line + "\" (" +
            line.reason + ")";
  }
  return text + "\r\n\r\nThe other settings have been read.";
}

}  // namespace

std::string NotSettingsText(const std::filesystem::path& path, ReadFailure failure) {
  // Shifting by 10 turns the byte limit into kilobytes, so a limit of 65536 bytes reads as 64 KB.
  const std::string what = failure == ReadFailure::TooLarge
                               ? " is larger than a settings file can be (" +
                                     std::to_string(kSettingsFileLimit >> 10) + " KB)"
                               : " is not a regular file (it is a pipe, a device or the like)";
  return "The settings file " + Utf8OfPath(path) + what +
         ", so it is not read; name the settings file itself, such as " +
         Utf8OfPath(path.parent_path() / kSettingsFileName) + ".";
}

std::string ErrorActionText(int number, const std::string& description) {
  std::string text;
  if (number >= 70 && number <= 72) {
    text = "There is a problem accessing your disk.\r\nPlease check the disk and try again.\r\n";
  } else {
    text = "An unrecoverable error has ocurred.\r\n";
  }
  text += " \r\nError      " + std::to_string(number) + "\r\nProblem  " + description +
          "\r\n \r\nFor assistance please contact:\r\n" + kSupportLines + "\r\n";
  return text;
}

ErrorChoice ErrorAction(Ui& ui, int number, const std::string& description) {
  ui.message(ErrorActionText(number, description), {}, Buttons::Ok, Icon::None);
  return number >= 70 && number <= 72 ? ErrorChoice::Retry : ErrorChoice::End;
}

int ProbeSpreadsheetVersion(const std::function<std::string()>& versionText) {
  try {
    std::string text = versionText();
    // With the default WorkbookLayerVersion, "16.0" leads with 16, which is above 10, so the
    // result is 2007. An exception from the callback gives 0, the value AppState keeps for a
    // failed probe.
    return LeadingNumber(text) > 10 ? 2007 : 2003;
  } catch (...) {
    return 0;
  }
}

std::string WorkbookLayerVersion() {
  return "16.0";
}

bool Startup(AppState& state, Ui& ui, const std::filesystem::path& settingsPath,
             const std::function<std::string()>& versionText, MissingSettings missing) {
  state.SettingsPath = settingsPath;
  std::error_code ec;
  // A folder ends start-up here with its own message, before the retry loop is reached.
  if (std::filesystem::is_directory(settingsPath, ec)) {
    ui.message("The settings file " + Utf8OfPath(settingsPath) +
                   " is a folder; name the settings file itself, such as " +
                   Utf8OfPath(settingsPath / kSettingsFileName) + ".",
               "Settings file", Buttons::Ok, Icon::Critical);
    return false;
  }

  // Each pass breaks out with the settings read (or the defaults kept), returns false, or goes
  // round again. With kMaxRetries at 3, a retryable error on the third pass (attempt 2) still ends
  // start-up.
  for (int attempt = 0;; ++attempt) {
    std::string why;
    if (!std::filesystem::exists(settingsPath, ec)) {
      // A run without a window keeps the defaults in state.settings and skips the read; the
      // repairs, the forced mode and the version probe below still run.
      if (missing == MissingSettings::KeepDefaults) break;
      if (Status written = WriteFileAtomically(settingsPath, DefaultSettingsText()); !written)
        why = written.failure().text;
    }
    int systemError = errno;
    if (why.empty()) {
      const FileRead read = ReadSmallFile(settingsPath, kSettingsFileLimit);
      // These two failures mean the path names the wrong kind of file, so they are shown once and
      // never retried.
      if (read.failure == ReadFailure::NotRegularFile || read.failure == ReadFailure::TooLarge) {
        ui.message(NotSettingsText(settingsPath, read.failure), "Settings file", Buttons::Ok,
                   Icon::Critical);
        return false;
      }
      if (read.failure == ReadFailure::None) {
        auto ignored = ReadSettingsText(state.settings, read.bytes);
        if (!ignored.empty()) {
          ui.message(IgnoredLinesText(settingsPath, ignored), "Settings file", Buttons::Ok,
                     Icon::Exclamation);
        }
        break;
      }
      // Any other read failure falls through with the read's own message and error number, which
      // replace whatever errno held.
      why = read.error;
      systemError = read.errorNumber;
    }
    int number = DiskErrorNumber(systemError);
    if (ErrorAction(ui, number, Utf8OfPath(settingsPath) + ": " + why) == ErrorChoice::End ||
        attempt + 1 >= kMaxRetries) {
      return false;
    }
  }

  RepairSettings(state.settings);
  // Set after RepairSettings, so the run connects in Direct mode whatever mode the file held.
  state.settings.ODBCMode = "Direct";

  // An old file may still hold the password: use it, move it to the credential store, and let
  // the next write leave the line empty. Otherwise the store is asked only when connecting: a
  // secret service that does not answer must not hold up the start.
  if (!state.settings.ODBCPassword.empty())
    state.Credentials->save(kPasswordCredentialKey, state.settings.ODBCPassword);

  state.ExcelVersion = ProbeSpreadsheetVersion(versionText);
  return true;
}

}  // namespace tallis
