#pragma once
// Last year's periods where the period workbook lacks some: the same days a year earlier where
// that is exact, else not available, never a 0 read as a figure.
#include <array>
#include <string>
#include <vector>

#include "sources/period_file.h"

namespace tallis {

// The periods as read for `year` (its twelve by number, then the year before's where the workbook
// lists any), with every period of the year before: those the workbook lacks take this year's
// days a year earlier when this year's periods are exactly its financial year and tile the year
// before the same way, agreeing with every period of it the workbook lists; else they stay
// Missing.
std::vector<Period> WithLastYear(const std::vector<Period>& periods, int year, int firstMonth);

// Whether periods first..last (positions) all have their days.
bool PeriodsDated(const std::vector<Period>& periods, size_t first, size_t last);

// What the report is told about last year's `shown` periods (1 to 12): the warnings, none when
// the workbook lists them all.
std::vector<std::string> LastYearWarnings(const std::vector<Period>& periods,
                                          const std::array<bool, 12>& shown, int year,
                                          const std::string& workbook, DateOrder order);

// The heading over last year's figures and their variances when they are not available.
inline constexpr const char* kNotAvailableHeading = "not available";

}  // namespace tallis
