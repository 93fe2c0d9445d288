#include "reports/report_writer.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/app_state.h"
#include "core/ui.h"
#include "platform/numeric_text.h"

namespace tallis {

ReportDates MakeReportDates(AppState& state, Ui& ui, const std::string& fromText,
                            const std::string& toText) {
  const bool dayFirst = state.DateOrder == "DMY";
  auto odbc = [&](const std::string& t) {
    if (t.size() < 10) return std::string();
    const std::string first = t.substr(0, 2), second = t.substr(3, 2);
    return t.substr(t.size() - 4) + "-" + (dayFirst ? second : first) + "-" +
           (dayFirst ? first : second);
  };
  ReportDates d;
  d.ODBCFromDate = odbc(fromText);
  d.ODBCToDate = odbc(toText);
  d.PeriodHeading = fromText + " to " + toText;
  const int fromMonth = static_cast<int>(
      LeadingNumber(d.ODBCFromDate.size() >= 7 ? d.ODBCFromDate.substr(5, 2) : ""));
  const int toMonth =
      static_cast<int>(LeadingNumber(d.ODBCToDate.size() >= 7 ? d.ODBCToDate.substr(5, 2) : ""));
  d.MonthsInRange = toMonth >= fromMonth ? toMonth - fromMonth + 1 : toMonth - fromMonth + 13;
  if (state.settings.DebugMode == "ON")
    ui.message("sODBCFromDate = " + d.ODBCFromDate + " sODBCToDate = " + d.ODBCToDate + "\r\n");
  return d;
}

namespace {

std::string RoundTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double sign = value < 0 ? -1.0 : 1.0;
  const double rounded = sign * std::floor(std::fabs(value) * scale + 0.5) / scale;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
  std::string text = buf;
  if (text == "-0" || text.rfind("-0.", 0) == 0) {
    bool allZero = text.find_first_not_of("-0.") == std::string::npos;
    if (allZero) text = text.substr(1);
  }
  if (!text.empty() && text[0] == '.') text = "0" + text;
  return text;
}

}  // namespace

FormattedAmount FormatAmount(const std::string& value, int decimals, int width, int defaultWidth,
                             bool dollar, const std::string& prefix) {
  if (width == 0) width = defaultWidth;
  if (decimals == 0) decimals = 2;
  const int places = decimals < 0 ? 0 : decimals;
  std::string text = RoundTo(LeadingNumber(value), places);
  // Trailing decimals are already fixed by the rounding above.
  std::string sign;
  if (!text.empty() && text[0] == '-') {
    sign = "-";
    text.erase(0, 1);
  }
  const auto dot = text.find('.');
  std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot);
  int separators = 0;
  if (whole.size() <= 9) {
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) {
        grouped += ',';
        ++separators;
      }
      grouped += whole[i];
    }
    whole = std::move(grouped);
  }
  text = sign + whole + fraction;
  if (!prefix.empty())
    text = prefix + text;
  else if (dollar)
    text = "$" + text;
  FormattedAmount out;
  if (text.find('-') != std::string::npos) {
    text.erase(text.find('-'), 1);
    text = "(" + text + ")";
    out.negative = true;
  }
  const int length = static_cast<int>(text.size());
  std::string pad;
  for (int i = length; i < width; ++i) pad += "  ";
  if (text.find('(') != std::string::npos) pad += "  ";
  pad += std::string(static_cast<size_t>(separators), ' ');
  text = pad + text;
  for (int i = static_cast<int>(text.size()); i < width; ++i) text = "  " + text;
  out.text = text;
  return out;
}

void QuickSort(std::vector<std::string>& keys, long long first, long long last,
               const std::string& order) {
  const bool ascending = order.empty() || order == "A";
  auto before = [&](const std::string& a, const std::string& b) {
    return ascending ? a < b : b < a;
  };
  std::vector<std::pair<long long, long long>> stack;
  stack.reserve(64);
  stack.emplace_back(first, last);
  while (!stack.empty()) {
    auto [low, high] = stack.back();
    stack.pop_back();
    while (low < high) {
      const std::string pivot = keys[static_cast<size_t>((low + high) / 2)];
      long long i = low, j = high;
      while (i <= j) {
        while (before(keys[static_cast<size_t>(i)], pivot)) ++i;
        while (before(pivot, keys[static_cast<size_t>(j)])) --j;
        if (i <= j) {
          std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(j)]);
          ++i;
          --j;
        }
      }
      // The smaller part is sorted next; the larger waits on the stack.
      if (j - low < high - i) {
        if (i < high) stack.emplace_back(i, high);
        high = j;
      } else {
        if (low < j) stack.emplace_back(low, j);
        low = i;
      }
    }
  }
}

PageLengths PageLengthsFor(const Settings& s) {
  PageLengths p{s.PTLines, s.LSLines, s.BodyFont == 0 ? 9 : s.BodyFont};
  if (s.PTLines == 0) {
    if (p.bodyFont == 8) p = {75, 58, 8};
    if (p.bodyFont == 9) p = {70, 53, 9};
    if (p.bodyFont == 10) p = {65, 48, 10};
  }
  return p;
}

void MergeHeading(ReportOutput& out, const std::string& pair) {
  const std::string columns = pair.empty() ? "FH" : pair;
  const int first = ColumnNumber(columns.substr(0, 1));
  const int last = ColumnNumber(columns.substr(columns.size() - 1));
  out.workbook().mergeCentre(out.ExcelRow, first, last);
}

void PrintPageHeading(ReportOutput& out, const std::string& companyName, const std::string& title,
                      const std::string& periodLine, const std::string& pair) {
  WorkbookWriter& w = out.workbook();
  const int column = ColumnNumber(pair.empty() ? "F" : pair.substr(0, 1));
  struct Line {
    const std::string& text;
    double size;
    std::uint32_t color;
  } lines[] = {{companyName, 12, kColorBlue}, {title, 11, kColorRed}, {periodLine, 11, 0}};
  for (const auto& line : lines) {
    if (&line == &lines[2] && periodLine.empty()) continue;  // reports without a period line
    w.setText(out.ExcelRow, column, line.text);
    w.setBold(out.ExcelRow, column);
    w.setSize(out.ExcelRow, column, line.size);
    if (line.color) w.setColor(out.ExcelRow, column, line.color);
    MergeHeading(out, pair);
    ++out.ExcelRow;
  }
}

std::string DataFileCreatedText(const std::string& prefix, const std::string& name,
                                const std::string& folder) {
  return prefix + " file has been created as follows:\r\n\r\nFile Name   " + name +
         "\r\n\r\nFolder         " + folder + "\r\n\r\n";
}

void EndReport(AppState& state, Ui& ui, ReportOutput& out) {
  ui.progressHide();
  Settings& s = state.settings;
  if (state.OutputToFile && out.ReportDone) {
    if (s.ExcelFile != 0) {
      out.prefix = "An Excel";
      out.Answer = SaveWorkbook(out.sheet, state, ui, s.OutputFilePath, s.OutputFileName);
    } else {
      out.prefix = "A Text";
      out.Answer = true;
    }
  }
  out.sheet.ExcelWorkbook.reset();
  out.sheet.ExcelStarted = false;
  if (out.Answer && out.ReportDone) {
    out.createdFile = s.OutputFilePath + s.OutputFileName;
    ui.message(DataFileCreatedText(out.prefix, s.OutputFileName, s.OutputFilePath),
               kDataFileCreatedTitle, Buttons::Ok);
  }
  if (s.ExcelFile != 0 && out.ReportDone && out.Answer)
    ui.openDocument(s.OutputFilePath + s.OutputFileName);
}

}  // namespace tallis
