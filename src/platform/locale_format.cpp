#include "platform/locale_format.h"

#include <langinfo.h>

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

// Sets `category` from the environment for the life of the object and names the locale chosen.
class EnvironmentLocale {
 public:
  explicit EnvironmentLocale(int category)
      : category_(category), previous_(std::setlocale(category, nullptr)) {
    const char* chosen = std::setlocale(category, "");
    if (chosen) name_ = chosen;
    set_ = chosen != nullptr;
  }
  ~EnvironmentLocale() { std::setlocale(category_, previous_.c_str()); }
  EnvironmentLocale(const EnvironmentLocale&) = delete;
  EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;
  const char* name() const { return set_ ? name_.c_str() : nullptr; }

 private:
  int category_;
  std::string previous_;
  std::string name_;
  bool set_ = false;
};

std::string CountryKey(const std::string& country) {
  std::string key;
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
  return n == "C" || n == "POSIX" || n.rfind("C.", 0) == 0;
}

DateOrder DateOrderOfCountry(const std::string& country) {
  const std::string key = CountryKey(country);
  const bool monthFirst = IsUnitedStates(key) || key == "PHILIPPINES" || key == "BELIZE" ||
                          key == "PALAU" || key == "MICRONESIA" || key == "MARSHALLISLANDS";
  return monthFirst ? DateOrder::MonthFirst : DateOrder::DayFirst;
}

PaperSize PaperOfCountry(const std::string& country) {
  const std::string key = CountryKey(country);
  return IsUnitedStates(key) || key == "CANADA" ? PaperSize::Letter : PaperSize::A4;
}

std::optional<PaperSize> PaperOfSize(int widthMm, int heightMm) {
  if (widthMm == 216 && heightMm == 279) return PaperSize::Letter;
  if (widthMm == 210 && heightMm == 297) return PaperSize::A4;
  return std::nullopt;
}

std::string PictureFromStrftime(const std::string& format) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      out += format[i];
      continue;
    }
    char c = format[++i];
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
      default:
        break;
    }
  }
  return UpperText(out);
}

std::string SystemLocaleSource::shortDateFormat() {
  if (auto own = ReadWholeFile(ProgramFormatFile())) {
    std::string picture = *own;
    while (!picture.empty() && (picture.back() == '\n' || picture.back() == '\r'))
      picture.pop_back();
    if (!picture.empty()) return UpperText(picture);
  }
  EnvironmentLocale locale(LC_TIME);
  // The C locale's month-first date is no one's choice: the company file's country decides.
  if (LocaleStatesNoPreference(locale.name())) return {};
  return PictureFromStrftime(nl_langinfo(D_FMT));
}

std::optional<PaperSize> SystemLocaleSource::paperSize() {
#if defined(__GLIBC__) && defined(LC_PAPER)
  EnvironmentLocale locale(LC_PAPER);
  if (LocaleStatesNoPreference(locale.name())) return std::nullopt;
  // glibc answers these two as integers in the pointer's place.
  const auto width =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
  const auto height =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  return PaperOfSize(width, height);
#else
  return std::nullopt;
#endif
}

void SystemLocaleSource::setProgramDateFormat(const std::string& picture) {
  WriteFileAtomically(ProgramFormatFile(), picture + "\n");
}

}  // namespace tallis
