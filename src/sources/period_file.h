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

// The program's text, then, for a financial year (not 0), which year's workbook must be made.
std::string PeriodFileMissingText(const std::string& file, int financialYear = 0);
std::string PeriodFileInvalidText();

// Where a period's days come from.
enum class PeriodOrigin {
  Workbook,     // a row of the period workbook
  YearEarlier,  // the workbook lacks it: the same period of the year after, a year earlier
  Missing,      // the workbook lacks it and its days are not known
};

// One period row of the workbook.
struct Period {
  long long row = 0;                 // the workbook row it was read from
  std::array<std::string, 4> cells;  // Period, From, To and the note, as written
  Date first{}, last{};              // its first and last day, once the workbook is valid
  PeriodOrigin origin = PeriodOrigin::Workbook;
};

struct PeriodFile {
  // In the workbook's order; read for a financial year, by number: that year's periods 1 to 12,
  // then, when the workbook lists any of the year before, its 1 to 12 (those it lacks Missing).
  std::vector<Period> periods;
  // A heading row, at least 12 periods, and every period a real span that overlaps no other.
  bool valid = false;
};

// Reads the first sheet of OVKPDPath + OVKPDFile, stopping after `rowLimit` period rows (0: every
// row). Tells the user why when the result is not valid. With a financial year (not 0), each row
// belongs to the financial year its days fall in, which must be that year or the one before, and
// is placed by its period number: a number that is not a whole number from 1 to 12, or repeated
// within a year, or missing from the year reported, stops the read naming the rows. In number
// order the periods of a year follow one another without a day between them, and a whole year
// covers its financial year to within a week at either end.
PeriodFile ReadPeriodFile(AppState& state, Ui& ui, size_t rowLimit, int financialYear = 0);

}  // namespace tallis
