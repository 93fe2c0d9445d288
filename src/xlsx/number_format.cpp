#include "xlsx/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tallis {
namespace {

std::vector<std::string> Sections(const std::string& format) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (char c : format) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

std::string General(double value) {
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// `digits` of a non-negative value with `decimals` places, grouped in thousands when asked.
std::string Digits(double value, int decimals, int minimumWhole, bool thousands) {
  // Halves round away from zero, as spreadsheet programs round; printf would round them to even.
  const double scale = std::pow(10.0, decimals);
  value = std::floor(value * scale + 0.5 + 1e-9) / scale;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string all = text;
  const auto dot = all.find('.');
  std::string whole = all.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : all.substr(dot);
  // "#" shows no zero before the point; "0" does.
  if (whole == "0" && minimumWhole == 0) whole.clear();
  // Built by appending: GCC 12 warns falsely (-Wrestrict) of inserting into the string itself.
  std::string out(static_cast<size_t>(std::max(0, minimumWhole - static_cast<int>(whole.size()))),
                  '0');
  out.append(whole);
  if (thousands) {
    std::string grouped;
    for (size_t i = 0; i < out.size(); ++i) {
      if (i > 0 && (out.size() - i) % 3 == 0) grouped.push_back(',');
      grouped.push_back(out[i]);
    }
    out.swap(grouped);
  }
  out.append(fraction);
  return out;
}

std::string Apply(double value, const std::string& section) {
  if (section.empty() || section == "General") return General(value);
  // The placeholder run, and the literal text before and after it.
  std::string before, after, placeholders;
  bool percent = false, quoted = false, inRun = false, runDone = false;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    const bool placeholder = !quoted && (c == '0' || c == '#' || c == ',' || c == '.');
    if (placeholder && !runDone) {
      inRun = true;
      placeholders += c;
      continue;
    }
    if (inRun) runDone = true;
    if (!quoted && c == '%') percent = true;
    if (!quoted && c == '\\' && i + 1 < section.size()) {
      (runDone ? after : before) += section[++i];
      continue;
    }
    (runDone ? after : before) += c;
  }
  if (placeholders.empty()) return before.append(after);  // a section of text alone
  if (percent) value *= 100;
  const auto dot = placeholders.find('.');
  const std::string whole = placeholders.substr(0, dot);
  int decimals = 0, minimumWhole = 0;
  if (dot != std::string::npos)
    for (char c : placeholders.substr(dot + 1)) decimals += c == '0' || c == '#';
  for (char c : whole) minimumWhole += c == '0';
  const bool thousands = whole.find(',') != std::string::npos;
  // Appended in place: joining to temporaries trips GCC 12's false -Wrestrict.
  before.append(Digits(value, decimals, minimumWhole, thousands));
  return before.append(after);
}

}  // namespace

std::string FormatNumber(double value, const std::string& format) {
  const std::vector<std::string> sections = Sections(format);
  if (sections.size() >= 3 && value == 0) return Apply(0, sections[2]);
  if (sections.size() >= 2 && value < 0) return Apply(-value, sections[1]);
  const std::string text = Apply(std::fabs(value), sections[0]);
  // One section for all: a negative figure keeps its sign.
  if (value < 0 && sections.size() == 1 && text.find_first_of("123456789") != std::string::npos) {
    std::string negative(1, '-');
    return negative.append(text);
  }
  return text;
}

}  // namespace tallis
