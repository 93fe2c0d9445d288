#pragma once
// The period workbook: the franchise's accounting periods with their first and last days.
#include <array>
#include <string>
#include <vector>

#include "platform/date.h"

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kPeriodFileInvalidTitle = "External file for OVK Periods";
inline constexpr const char* kFileNotFoundTitle = "File not found";

std::string PeriodFileMissingText(const std::string& file);
std::string PeriodFileInvalidText();

// One period row of the workbook.
struct Period {
  long long row = 0;                 // the workbook row it was read from
  std::array<std::string, 4> cells;  // Period, From, To and the note, as written
  Date first{}, last{};              // its first and last day, once the workbook is valid
};

struct PeriodFile {
  std::vector<Period> periods;  // in the workbook's order
  // A heading row, at least 12 periods, and every period a real span that overlaps no other.
  bool valid = false;
};

// Reads the first sheet of OVKPDPath + OVKPDFile, stopping after `rowLimit` period rows (0: every
// row). Tells the user why when the result is not valid. With a financial year (not 0), each
// twelve periods in file order must follow one another without a day between them and cover a
// year to within a week at either end: the first twelve that financial year, the next twelve the
// one before, and so on.
PeriodFile ReadPeriodFile(AppState& state, Ui& ui, size_t rowLimit, int financialYear = 0);

}  // namespace tallis
