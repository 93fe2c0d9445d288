/*
 * Maps each settings key to a text or 16-bit integer member of Settings through one table, and
 * both directions walk that table. Writing emits one CR LF-ended "key=value" line per entry in
 * table order. Reading decodes the bytes, splits them into lines and hands each line to
 * ParseSettingLine, listing every refused line with a shortened, escaped copy. The password line
 * is always written with no value. Saving tries Windows-1252 first, writes the file atomically,
 * and reports a failure through the Ui.
 */
#include "core/settings_file.h"

#include <algorithm>
#include <array>
#include <variant>

#include "core/app_state.h"
#include "core/ui.h"
#include "platform/files.h"
#include "platform/numeric_text.h"
#include "platform/text_codec.h"

namespace tallis {
namespace {

using Member = std::variant<std::string Settings::*, std::int16_t Settings::*>;

// The variant's alternative decides how a value is handled: a text member takes the value as it
// stands, and an integer member has it parsed.
struct Key {
  const char* name;
  Member member;
};

// In the order the file is written.
const std::array<Key, 40> kKeys = {{
    {"CompanyName", &Settings::CompanyName},
    {"CompanyAbbrev", &Settings::CompanyAbbrev},
    {"DateFromKeys", &Settings::DateFromKeys},
    {"BudgetPath", &Settings::BudgetPath},
    {"BudgetFile", &Settings::BudgetFile},
    {"OVKPDPath", &Settings::OVKPDPath},
    {"OVKPDFile", &Settings::OVKPDFile},
    {"OutputFilePath", &Settings::OutputFilePath},
    {"OutputFileName", &Settings::OutputFileName},
    {"CurrentYear", &Settings::CurrentYear},
    {"ExcelFile", &Settings::ExcelFile},
    {"FirstMonth", &Settings::FirstMonth},
    {"HeadingFont", &Settings::HeadingFont},
    {"BodyFont", &Settings::BodyFont},
    {"LastFromDate", &Settings::LastFromDate},
    {"LastToDate", &Settings::LastToDate},
    {"LSLines", &Settings::LSLines},
    {"NewPageFlag", &Settings::NewPageFlag},
    {"ODBCMode", &Settings::ODBCMode},
    {"ODBCUserID", &Settings::ODBCUserID},
    {"ODBCPassword", &Settings::ODBCPassword},
    {"ODBCDataFile", &Settings::ODBCDataFile},
    {"ODBCProduct", &Settings::ODBCProduct},
    {"ODBCDriver", &Settings::ODBCDriver},
    {"PercentDecimals", &Settings::PercentDecimals},
    {"PTLines", &Settings::PTLines},
    {"PrintToPrinter", &Settings::PrintToPrinter},
    {"SavedFormat", &Settings::SavedFormat},
    {"SavedRange", &Settings::SavedRange},
    {"SavedYear", &Settings::SavedYear},
    {"SortByJob", &Settings::SortByJob},
    {"SortByName", &Settings::SortByName},
    {"Underline", &Settings::Underline},
    {"DebugMode", &Settings::DebugMode},
    {"AcFoodFromTo", &Settings::AcFoodFromTo},
    {"AcWagesFromTo", &Settings::AcWagesFromTo},
    {"AcFreeIssueSales", &Settings::AcFreeIssueSales},
    {"AcFreeIssuePurchases", &Settings::AcFreeIssuePurchases},
    {"AcServiceFee", &Settings::AcServiceFee},
    {"ODBCKey", &Settings::ODBCKey},
}};

// The integer keys a first run's file leaves empty, as the original program's default file does.
bool EmptyInDefaultFile(std::string_view name) {
  // Only integer keys reach this test, because text keys are written before it is made.
  return name == "DateFromKeys" || name == "CurrentYear" || name == "ExcelFile" ||
         name == "NewPageFlag";
}

// Writes all 40 lines in kKeys order. A default file blanks only the four integer keys above; text
// values are always written as held. For example, Underline 2 gives "Underline=2\r\n".
std::string SettingsText(const Settings& settings, bool defaultFile) {
  std::string text;
  for (const auto& key : kKeys) {
    text += key.name;
    text += '=';
    // The password is matched by name before its type is looked at, so its line is always
    // "ODBCPassword=" whatever the member holds.
    if (std::string_view(key.name) == "ODBCPassword") {
      // never in the clear: the credential store keeps it
    } else if (auto s = std::get_if<std::string Settings::*>(&key.member)) {
      text += settings.**s;
    } else if (!(defaultFile && EmptyInDefaultFile(key.name))) {
      text += std::to_string(settings.*std::get<std::int16_t Settings::*>(key.member));
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace

// Starts from a default-constructed Settings, so every written value comes from its member
// initialisers.
std::string DefaultSettingsText() {
  return SettingsText(Settings{}, true);
}

// The name is everything before the first "=", matched exactly and with case, so "Key =" or " Key"
// is refused as unknown. The value is everything after it, including any further "=". A failure in
// LeadingNumber or ToInteger16 is reported as out of range.
std::string ParseSettingLine(Settings& settings, std::string_view line) {
  auto equals = line.find('=');
  if (equals == std::string_view::npos) return "no \"=\" in the line";
  std::string_view name = line.substr(0, equals);
  std::string_view value = line.substr(equals + 1);
  for (const auto& key : kKeys) {
    if (name != key.name) continue;
    if (auto s = std::get_if<std::string Settings::*>(&key.member)) {
      settings.** s = std::string(value);
    } else {
      auto number = ToInteger16(LeadingNumber(value));
      if (!number) return "the number is outside -32768 to 32767";
      settings.*std::get<std::int16_t Settings::*>(key.member) = *number;
    }
    // kKeys holds no duplicate names, so at most one entry can match.
    return {};
  }
  return "the key is not known";
}

// Counts characters, not bytes. A control byte is shown as the four characters "\x0A" but counts
// as one, and a UTF-8 sequence counts as one. For example, a 100-byte ASCII line gives its first
// 80 bytes and then "...".
std::string ShownSettingLine(std::string_view line) {
  constexpr size_t kShownCharacters = 80;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  size_t characters = 0;
  size_t i = 0;
  for (; i < line.size() && characters < kShownCharacters; ++characters) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
      ++i;
      continue;
    }
    // A whole UTF-8 sequence counts as one character and is never cut.
    size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A sequence cut off by the line's end is clamped, so substr never reads past the line.
    length = std::min(length, line.size() - i);
    shown.append(line.substr(i, length));
    i += length;
  }
  // The "..." is added only when bytes were left unshown.
  if (i < line.size()) shown += "...";
  return shown;
}

// One invalid byte anywhere makes the whole input be read as Windows-1252. Blank lines count
// toward the kSettingsLinesRead limit and are listed as ignored for having no "=".
std::vector<IgnoredSettingLine> ReadSettingsText(Settings& settings, std::string_view bytes) {
  std::string text = IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
  std::vector<IgnoredSettingLine> ignored;
  size_t pos = 0;
  for (int number = 1; number <= kSettingsLinesRead && pos < text.size(); ++number) {
    size_t end = text.find_first_of("\r\n", pos);
    std::string_view line(text.data() + pos, (end == std::string::npos ? text.size() : end) - pos);
    if (end == std::string::npos) {
      pos = text.size();
    } else {
      // CR LF is consumed as one line ending, while a lone CR or LF ends a line by itself. For
      // example, "a\r\n\r\nb" gives the lines "a", "" and "b".
      pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    // Lines are applied in file order, so a key that appears twice keeps the later line's value.
    std::string why = ParseSettingLine(settings, line);
    if (!why.empty()) ignored.push_back({number, ShownSettingLine(line), why});
  }
  return ignored;
}

// Out-of-range month and underline values get fixed defaults. The font sizes are replaced only
// when zero, so a negative size is left as it is.
void RepairSettings(Settings& settings) {
  if (settings.Underline < 1 || settings.Underline > 5) settings.Underline = 2;
  if (settings.FirstMonth < 1 || settings.FirstMonth > 12) settings.FirstMonth = 4;
  if (settings.HeadingFont == 0) settings.HeadingFont = 11;
  if (settings.BodyFont == 0) settings.BodyFont = 9;
}

// Falls back to UTF-8 when some character has no Windows-1252 form; ReadSettingsText recognises
// that text as valid UTF-8 when it reads it back.
std::string SettingsFileBytes(const Settings& settings) {
  std::string text = SettingsText(settings, false);
  if (auto legacy = Utf8ToWindows1252(text)) return *legacy;
  return text;
}

std::filesystem::path DefaultSettingsPath() {
  std::filesystem::path beside = ExecutableFolder();
  if (FolderIsWritable(beside)) return beside / kSettingsFileName;
  return UserConfigFolder() / kSettingsFileName;
}

std::string SettingsWriteFailedText(const std::filesystem::path& path, const std::string& why) {
  return "The settings file could not be saved:\r\n" + Utf8OfPath(path) + "\r\n\r\n" + why +
         "\r\n\r\nThe previous settings file has been kept.";
}

// On failure the user sees a single Ok box naming the path and the failure's text, and false tells
// the caller that nothing was saved.
bool WriteSettings(AppState& state, Ui& ui) {
  const Status written = WriteFileAtomically(state.SettingsPath, SettingsFileBytes(state.settings));
  if (written) return true;
  ui.message(SettingsWriteFailedText(state.SettingsPath, written.failure().text), "Settings file",
             Buttons::Ok, Icon::Exclamation);
  return false;
}

}  // namespace tallis
