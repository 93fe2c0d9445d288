#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "xlsx/workbook_reader.h"

namespace tallis {

std::string NumberText(double value) {
  if (value == 0) return "0";
  // Fifteen significant digits, as the spreadsheet's own text conversion gives.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string s = buf;
  auto e = s.find('e');
  if (e == std::string::npos) return s;
  // 1e+20 becomes 1E+20, as the original showed it.
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  char sign = exponent[0];
  exponent = exponent.substr(1);
  while (exponent.size() > 2 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "E" + sign + exponent;
}

std::string SerialDateText(double serial, bool date1904) {
  using namespace std::chrono;
  long long days = static_cast<long long>(std::floor(serial));
  sys_days base;
  if (date1904) {
    base = sys_days(year(1904) / January / 1);
  } else {
    // Serial 1 is 1 January 1900; the format counts a 29 February 1900 that never was.
    base = sys_days(year(1899) / December / 31);
    if (days >= 60) days -= 1;
  }
  year_month_day d(base + std::chrono::days(days));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", static_cast<unsigned>(d.day()),
                static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
  return buf;
}

std::string DayFirstFromIso(const std::string& iso) {
  if (iso.size() < 10) return iso;
  return iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(0, 4);
}

bool IsDateFormat(int id, const std::string& code) {
  if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
    return true;
  if (id < 164 && code.empty()) return false;
  // A custom format is a date when it shows days, months or years outside quotes and brackets.
  bool quoted = false;
  int bracket = 0;
  for (size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c == '\\' || c == '_' || c == '*') {
      ++i;
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '[') ++bracket;
    if (c == ']' && bracket > 0) --bracket;
    if (bracket) continue;
    if (c == ';') break;  // the positive section decides
    char l = static_cast<char>(c | 0x20);
    if (l == 'd' || l == 'y') return true;
    if (l == 'm') {
      // "m" beside "h" or "s" means minutes; alone or with d/y it is the month.
      bool minutes = false;
      for (size_t k = 0; k < code.size(); ++k) {
        char o = static_cast<char>(code[k] | 0x20);
        if (o == 'h' || o == 's') minutes = true;
      }
      if (!minutes) return true;
    }
  }
  return false;
}

}  // namespace tallis
