#pragma once
// Reading the job journal records of a date range: the collect step of every report.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/money.h"

namespace tallis {

struct AppState;
class Ui;
class AccountList;
class JobList;

inline constexpr const char* kReadingTransactionsCaption = "Reading transactions ...";

// The query of the records between two dates, both included.
std::string JournalSql(Date from, Date to);

struct JournalRecord {
  int accountIndex;
  int jobIndex;
  int dateKey;
  Money amount;
};

// Reads the records between the two dates, showing progress, and hands over those whose account
// is in the list and whose job is in the job table and ticked. False when the query failed.
bool ReadJournal(AppState& state, Ui& ui, const AccountList& accounts, const JobList& jobs,
                 const std::vector<bool>& jobSelected, Date from, Date to,
                 const std::function<void(const JournalRecord&)>& take);

}  // namespace tallis
