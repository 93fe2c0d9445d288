#include "platform/locale_format.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>

#include "platform/files.h"
#include "platform/text_codec.h"

namespace tallis {
namespace {

std::filesystem::path ProgramFormatFile() {
  return UserConfigFolder() / "date-format";
}

}  // namespace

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
  std::string previous = std::setlocale(LC_TIME, nullptr);
  std::setlocale(LC_TIME, "");
  std::string format = nl_langinfo(D_FMT);
  std::setlocale(LC_TIME, previous.c_str());
  return PictureFromStrftime(format);
}

void SystemLocaleSource::setProgramDateFormat(const std::string& picture) {
  WriteFileAtomically(ProgramFormatFile(), picture + "\n");
}

}  // namespace tallis
