#pragma once
// The page heading over every report sheet: the company's name, the title and the period line.
#include <string>

#include "layout/report_output.h"
#include "platform/date.h"

namespace tallis {

// "from to to" in the user's order of day and month.
std::string PeriodHeading(Date from, Date to, DateOrder order);

// Merges row `row` over the columns of a pair such as "AF" ("" means "FH") and centres it.
void MergeHeading(ReportOutput& out, const std::string& columnPair);

// The three heading lines from `row`: company name, title, period line; `row` moves on.
void PrintPageHeading(ReportOutput& out, const std::string& companyName, const std::string& title,
                      const std::string& periodLine, const std::string& columnPair);

}  // namespace tallis
