#include "workbook/period_file.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "core/app_state.h"
#include "core/ui.h"
#include "data/open_connection.h"
#include "platform/date_key.h"
#include "platform/file_routines.h"
#include "platform/numeric_text.h"
#include "platform/text_codec.h"
#include "workbook/spreadsheet.h"
#include "workbook/workbook_reader.h"

namespace tallis {
namespace {

// The day of a "dd/mm/yyyy" text, as a sortable key; nothing for any other text or for a day
// that no calendar has.
std::optional<std::string> RealDateKey(const std::string& text) {
  const size_t lead = text.find_first_not_of(' ');
  if (lead == std::string::npos) return std::nullopt;
  const std::string date = text.substr(lead);
  if (date.size() != 10 || date[2] != '/' || date[5] != '/') return std::nullopt;
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (date[i] < '0' || date[i] > '9') return std::nullopt;
  const int day = std::stoi(date.substr(0, 2));
  const int month = std::stoi(date.substr(3, 2));
  const int year = std::stoi(date.substr(6, 4));
  const std::chrono::year_month_day ymd{std::chrono::year(year),
                                        std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  if (!ymd.ok() || year < 1900) return std::nullopt;
  return date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
}

struct PeriodRow {
  long long row;
  std::string from, to;  // keys
};

// Every fault of the period rows, one line each; empty when the periods can be used.
std::string PeriodFaults(const std::vector<long long>& rows,
                         const std::vector<std::array<std::string, 4>>& cells) {
  std::string faults;
  auto fault = [&](const std::string& line) { faults += "\r\n" + line; };
  std::vector<PeriodRow> periods;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string row = "Row " + std::to_string(rows[i]) + ": ";
    const auto from = RealDateKey(cells[i][1]);
    const auto to = RealDateKey(cells[i][2]);
    if (!from) fault(row + "From \"" + cells[i][1] + "\" is not a date (dd/mm/yyyy)");
    if (!to) fault(row + "To \"" + cells[i][2] + "\" is not a date (dd/mm/yyyy)");
    if (!from || !to) continue;
    if (*to < *from)
      fault(row + "the period ends (" + cells[i][2] + ") before it begins (" + cells[i][1] + ")");
    else
      periods.push_back({rows[i], *from, *to});
  }
  // Years may be listed in any order; in order of their first day, each period ends before the
  // next begins.
  std::stable_sort(periods.begin(), periods.end(),
                   [](const PeriodRow& a, const PeriodRow& b) { return a.from < b.from; });
  for (size_t i = 1; i < periods.size(); ++i)
    if (periods[i].from <= periods[i - 1].to)
      fault("Rows " + std::to_string(periods[i - 1].row) + " and " +
            std::to_string(periods[i].row) + ": the periods overlap");
  return faults;
}

}  // namespace

std::string PeriodFileMissingText(const std::string& file) {
  return "The OVK Period file " + file + " does not exist.\r\n \r\n";
}

std::string PeriodFileInvalidText() {
  return "Invalid format for OVK Period file.\r\n\r\nColumn headings required: \r\n'Period'... "
         "'From' ... 'To' \r\n";
}

void ReadPeriodFile(AppState& state, Ui& ui, PeriodTables& periods, size_t limit) {
  periods.PeriodFileValid = false;
  const std::string path = state.settings.OVKPDPath + state.settings.OVKPDFile;
  bool failed = false;
  if (!FileExistsVar(path, failed)) {
    ui.message(PeriodFileMissingText(state.settings.OVKPDFile), kFileNotFoundTitle);
    return;
  }
  periods.PeriodCount = 0;
  periods.PeriodFileCells.clear();
  periods.PeriodTable.clear();
  bool headingFound = false;
  std::vector<long long> rows;
  try {
    auto workbook = OpenWorkbook(path);
    workbook->readSheet(1, 4, [&](long long rowNumber, const std::vector<std::string>& cells) {
      const std::string first = UpperText(cells[0]);
      if (first == "PERIOD") {
        headingFound = true;
      } else if (headingFound) {
        const double number = LeadingNumber(first);
        if (number > 0 && number < 13) {
          ++periods.PeriodCount;
          std::array<std::string, 4> row{cells[0], cells[1], cells[2], cells[3]};
          std::array<std::string, 3> keys{cells[0], cells[1], cells[2]};
          DateSortKeyDMY(keys[1]);
          DateSortKeyDMY(keys[2]);
          periods.PeriodFileCells.push_back(row);
          rows.push_back(rowNumber);
          periods.PeriodTable.push_back(keys);
        }
      }
      return limit == 0 || static_cast<size_t>(periods.PeriodCount) < limit;
    });
  } catch (const std::exception& e) {
    ui.message(std::string(kErrorOccurredText) + e.what(), kOpeningExcelTitle);
    return;
  }
  periods.PeriodFileValid = periods.PeriodCount >= 12 && headingFound;
  if (!periods.PeriodFileValid) {
    ui.message(PeriodFileInvalidText(), kPeriodFileInvalidTitle);
    return;
  }
  if (const std::string faults = PeriodFaults(rows, periods.PeriodFileCells); !faults.empty()) {
    periods.PeriodFileValid = false;
    ui.message("The OVK Period file " + state.settings.OVKPDFile +
                   " holds periods that cannot be used:" + faults,
               kPeriodFileInvalidTitle);
  }
}

}  // namespace tallis
