#pragma once
// Reading the job journal records of a date range: the collect step of every report. Rows are
// posted as they arrive; the built-in engine's rows are never held, and a long read is split
// over two threads.
#include <string>
#include <vector>

#include "engine/posting.h"
#include "platform/date.h"

namespace tallis {

struct AppState;
class Ui;
class AccountList;
class JobList;
class ReportLines;

inline constexpr const char* kReadingTransactionsCaption = "Reading transactions ...";

// The query of the records between two dates, both included.
std::string JournalSql(Date from, Date to);

struct JournalRequest {
  const AccountList& accounts;
  const JobList& jobs;
  const std::vector<bool>& jobSelected;  // by job index
  const PeriodCalendar& calendar;
  PostingSlot slot;
  Date from, to;
  // Tables with at least this many journal records are read on two threads.
  long long splitFrom = 200000;
};

// Reads the records between the dates, showing progress, and posts each record of a ticked job,
// a listed account and a period of the calendar onto its line. False when the read failed, which
// has been reported: the lines then hold no result.
bool ReadJournal(AppState& state, Ui& ui, const JournalRequest& request, ReportLines& lines);

}  // namespace tallis
