/*
 * Works out the date order and paper size for a country, and turns strftime and Windows date
 * formats into upper-case pictures such as DD/MM/YYYY. SystemLocaleSource prefers a picture the
 * user chose, kept in a small date-format file in the configuration folder, over the system's own
 * short-date picture. setProgramDateFormat writes that file atomically.
 */
#include "platform/locale_format.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdint>

#include "platform/files.h"
#include "platform/text_codec.h"

namespace tallis {
namespace {

std::filesystem::path ProgramFormatFile() {
  return UserConfigFolder() / "date-format";
}

std::string CountryKey(const std::string& country) {
  std::string key;
  // Upper-cases the text and keeps letters only, so 'United States' gives UNITEDSTATES and both
  // 'u.s.' and 'U S' give US.
  for (char c : UpperText(country))
    if (std::isalpha(static_cast<unsigned char>(c))) key += c;
  return key;
}

bool IsUnitedStates(const std::string& key) {
  return key == "US" || key == "USA" || key == "UNITEDSTATES" || key == "UNITEDSTATESOFAMERICA" ||
         key == "AMERICA";
}

}  // namespace

bool LocaleStatesNoPreference(const char* name) {
  if (!name) return true;
  const std::string n = name;
  // rfind at position 0 tests for a prefix: 'C.UTF-8' counts, 'Ca' does not. A null name counts as
  // no preference.
  return n == "C" || n == "POSIX" || n.rfind("C.", 0) == 0;
}

DateOrder DateOrderOfCountry(const std::string& country) {
  const std::string key = CountryKey(country);
  // Every other country, an empty one included, writes the day first.
  const bool monthFirst = IsUnitedStates(key) || key == "PHILIPPINES" || key == "BELIZE" ||
                          key == "PALAU" || key == "MICRONESIA" || key == "MARSHALLISLANDS";
  return monthFirst ? DateOrder::MonthFirst : DateOrder::DayFirst;
}

PaperSize PaperOfCountry(const std::string& country) {
  const std::string key = CountryKey(country);
  // Only the United States names and Canada give Letter; any other country, an empty one included,
  // gives A4.
  return IsUnitedStates(key) || key == "CANADA" ? PaperSize::Letter : PaperSize::A4;
}

std::optional<PaperSize> PaperOfSize(int widthMm, int heightMm) {
  // Only exact millimetre sizes match: 216 x 279 is Letter and 210 x 297 is A4, so landscape or
  // rounded sizes give nothing.
  if (widthMm == 216 && heightMm == 279) return PaperSize::Letter;
  if (widthMm == 210 && heightMm == 297) return PaperSize::A4;
  return std::nullopt;
}

std::string PictureFromStrftime(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // A lone % at the end of the format is copied as it stands.
    if (format[i] != '%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    char c = format[++i];
    // %-d/%-m/%Y gives D/M/YYYY. An unknown flagged letter adds nothing, and a flag at the very
    // end stops the scan.
    if (c == '-' || c == '_' || c == '0') {  // glibc flags: no padding
      if (i + 1 >= format.size()) break;
      char d = format[++i];
      out += d == 'd' || d == 'e' ? "D" : d == 'm' ? "M" : d == 'y' ? "YY" : d == 'Y' ? "YYYY" : "";
      continue;
    }
    switch (c) {
      case 'd':
        out += "DD";
        break;
      case 'e':
        out += "D";
        break;
      case 'm':
        out += "MM";
        break;
      case 'y':
        out += "YY";
        break;
      case 'Y':
        out += "YYYY";
        break;
      case 'F':
        out += "YYYY-MM-DD";
        break;
      case 'D':
        out += "MM/DD/YY";
        break;
      // Other conversions, such as %b or %H, add nothing, while the literal text around them
      // stays.
      default:
        break;
    }
  }
  // Literal letters are upper-cased along with the rest, so 'de' becomes 'DE'.
  return UpperText(out);
}

std::string PictureFromWindowsFormat(const std::string& format) {
  std::string out;
  bool quoted = false;
  for (char c : format) {
    if (c == '\'') {
      quoted = !quoted;  // literal text; '' inside it is one apostrophe, which no picture needs
      continue;
    }
    // Outside quotes letters are upper-cased, so dd/MM/yyyy becomes DD/MM/YYYY; quoted text keeps
    // its case but loses its apostrophes.
    out += quoted ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

std::string SystemLocaleSource::shortDateFormat() {
  // A picture is a few letters; anything else there is not one.
  if (FileRead own = ReadSmallFile(ProgramFormatFile(), 4096); own.failure == ReadFailure::None) {
    std::string picture = own.bytes;
    // Strips trailing line ends, both the '\n' that setProgramDateFormat adds and a CRLF.
    while (!picture.empty() && (picture.back() == '\n' || picture.back() == '\r'))
      picture.pop_back();
    // A file holding only line ends also falls back to the system's picture.
    if (!picture.empty()) return UpperText(picture);
  }
  return SystemShortDatePicture();
}

std::optional<PaperSize> SystemLocaleSource::paperSize() {
  return SystemPaperSize();
}

void SystemLocaleSource::setProgramDateFormat(const std::string& picture) {
  // Not kept, the question is asked again at the next start: nothing else depends on it.
  [[maybe_unused]] const Status kept = WriteFileAtomically(ProgramFormatFile(), picture + "\n");
}

}  // namespace tallis
