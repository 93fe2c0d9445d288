#include "workbook/period_file.h"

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
  try {
    auto workbook = OpenWorkbook(path);
    workbook->readSheet(1, 4, [&](long long, const std::vector<std::string>& cells) {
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
  if (!periods.PeriodFileValid) ui.message(PeriodFileInvalidText(), kPeriodFileInvalidTitle);
}

}  // namespace tallis
