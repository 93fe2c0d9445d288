#pragma once
// Whether the books look finished before the month's pack goes out: each check turns facts read
// from the company file and the workbooks into findings naming the site, account or file they
// concern. No reading here: the facts come in as arguments.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/money.h"

namespace tallis {

struct AccountRules;

enum class FindingKind {
  QuietSite,                // a ticked site with no journal record in the period's last 7 days
  UngroupedAccount,         // an amount in an account that falls in no report group
  SiteWithoutBudget,        // a ticked site with no budget
  BackDated,                // a record of the period entered after later-dated records
  NextYearWorkbookMissing,  // near the year's end, the next year's period workbook is missing
};

struct Finding {
  FindingKind kind{};
  std::string subject;  // the site's number, the account's number, the record or the file
  std::string text;     // the user's words
};

struct SiteFacts {
  std::string number, name;
  std::optional<Date> lastRecord;  // the latest journal record of the site up to the period's end
  bool hasBudget = false;
};

struct AccountTotal {
  std::string number, name;
  Money amount;  // the journal's amount in the period, as stored
};

// A journal record dated in the period whose ID is above the lowest ID of the records dated
// after it: IDs follow the order of entry, so it was entered once later days had been posted.
struct RecordFacts {
  std::int64_t id = 0;
  Date date{};
  std::string siteNumber;
};

struct CompletenessFacts {
  Date periodFirst{}, periodLast{};
  Date today{};
  std::vector<SiteFacts> sites;  // the ticked sites
  std::vector<AccountTotal> accounts;
  std::vector<RecordFacts> periodRecords;          // the period's records (or only the candidates)
  std::optional<std::int64_t> firstIdAfterPeriod;  // lowest ID dated after the period, to today
  Date yearLast{};                                 // the financial year's last day
  std::string nextYearWorkbook;                    // its name
  bool nextYearWorkbookFound = false;
};

inline constexpr int kQuietDays = 7;
inline constexpr int kNextYearWarningDays = 42;

// The findings in the order of FindingKind, each list in the order of its facts.
std::vector<Finding> CompletenessFindings(const CompletenessFacts& facts,
                                          const AccountRules& rules);

}  // namespace tallis
