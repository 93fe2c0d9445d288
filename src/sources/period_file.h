#pragma once
// The period workbook: the franchise's accounting periods with their first and last days.
#include <array>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/result.h"

namespace tallis {

struct NamedFile;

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
};

// Reads the first sheet of the period workbook, stopping after `rowLimit` period rows (0: every
// row). The workbook is valid with a heading row, at least 12 periods, and every period a real
// span that overlaps no other; a Failure, with its title, says why when it is not. With a
// financial year (not 0), each row belongs to the financial year its days fall in (the year
// starting in `firstMonth`), which must be that year or the one before, and is placed by its
// period number: a number that is not a whole number from 1 to 12, or repeated within a year, or
// missing from the year reported, stops the read naming the rows. In number order the periods of
// a year follow one another without a day between them, and a whole year covers its financial
// year to within a week at either end.
Result<PeriodFile> ReadPeriodFile(const NamedFile& file, size_t rowLimit, int financialYear,
                                  int firstMonth);

// The period rows of the workbook at `path` as written, not checked: what a listing shows of a
// workbook that is not valid. A Failure only when it cannot be read at all.
Result<PeriodFile> ReadPeriodRows(const std::string& path, size_t rowLimit);

}  // namespace tallis
