#include "sources/completeness_facts.h"

#include <unordered_map>
#include <unordered_set>

#include "core/app_state.h"
#include "core/ui.h"
#include "data/job_list.h"
#include "data/open_connection.h"
#include "data/record_set.h"
#include "sources/account_reader.h"
#include "sources/budget_file.h"
#include "sources/job_budgets.h"

namespace tallis {
namespace {

constexpr const char* kChecksTitle = "Completeness checks";

// The dates in these statements are the program's own dates, never text from outside.
std::string Quoted(Date d) {
  return "'" + IsoDateText(d) + "'";
}

std::optional<Date> DateOf(const RecordSet& rows, int column) {
  if (auto d = rows.asDate(column)) return d;
  return ParseIsoDate(rows.asText(column));
}

struct ConnectionClose {
  AppState& state;
  ~ConnectionClose() { CloseConnection(state); }
};

bool ReadLastRecords(AppState& state, Ui& ui, const JobList& jobs, const CompletenessScope& scope,
                     CompletenessFacts& facts) {
  auto rows = OpenRecordSet(state, ui,
                            "SELECT JobID, MAX(TransactionDate) AS LastDate FROM "
                            "MYOB.JobJournalRecords WHERE TransactionDate <= " +
                                Quoted(scope.periodLast) + " GROUP BY JobID ;");
  if (!rows) return false;
  std::unordered_map<std::int64_t, Date> last;
  const int job = rows->field("JobID"), date = rows->field("LastDate");
  for (; !rows->eof(); rows->MoveNext())
    if (auto d = DateOf(*rows, date)) last[rows->asInteger(job)] = *d;
  for (int index : scope.sites) {
    const Job& site = jobs.at(index);
    SiteFacts s{site.Number, site.Name, std::nullopt, false};
    if (auto it = last.find(site.ID); it != last.end()) s.lastRecord = it->second;
    facts.sites.push_back(std::move(s));
  }
  return true;
}

bool ReadAccountTotals(AppState& state, Ui& ui, const CompletenessScope& scope,
                       CompletenessFacts& facts) {
  auto accounts =
      OpenRecordSet(state, ui, "SELECT AccountID, AccountNumber, AccountName FROM MYOB.Accounts ;");
  if (!accounts) return false;
  struct Named {
    std::string number, name;
    Money total;
  };
  std::unordered_map<std::int64_t, Named> byID;
  std::vector<std::int64_t> order;
  for (; !accounts->eof(); accounts->MoveNext()) {
    const auto id = accounts->asInteger(0);
    if (byID.emplace(id, Named{accounts->asText(1), accounts->asText(2), {}}).second)
      order.push_back(id);
  }
  auto records = OpenRecordSet(
      state, ui,
      "SELECT JobJournalRecordID, AccountID, TaxExclusiveAmount FROM MYOB.JobJournalRecords "
      "WHERE (TransactionDate => " +
          Quoted(scope.periodFirst) + " AND TransactionDate <= " + Quoted(scope.periodLast) +
          " ) ;");
  if (!records) return false;
  for (; !records->eof(); records->MoveNext()) {
    const auto amount = records->asMoney(2);
    if (!amount) {
      ui.message("The amount of JobJournalRecords record " + std::to_string(records->asInteger(0)) +
                     " cannot be read, so the checks have stopped.",
                 kChecksTitle);
      return false;
    }
    const auto id = records->asInteger(1);
    auto it = byID.find(id);
    if (it == byID.end()) {
      it =
          byID.emplace(id, Named{"AccountID " + std::to_string(id), "(no such account)", {}}).first;
      order.push_back(id);
    }
    it->second.total += *amount;
  }
  for (const auto id : order) {
    const Named& a = byID.at(id);
    facts.accounts.push_back({a.number, a.name, a.total});
  }
  return true;
}

bool ReadBackDated(AppState& state, Ui& ui, const JobList& jobs, const CompletenessScope& scope,
                   CompletenessFacts& facts) {
  auto first = OpenRecordSet(state, ui,
                             "SELECT MIN(JobJournalRecordID) AS FirstID FROM "
                             "MYOB.JobJournalRecords WHERE TransactionDate > " +
                                 Quoted(scope.periodLast) +
                                 " AND TransactionDate <= " + Quoted(scope.today) + " ;");
  if (!first) return false;
  if (first->eof() || first->isNull(0)) return true;
  facts.firstIdAfterPeriod = first->asInteger(0);
  auto rows = OpenRecordSet(
      state, ui,
      "SELECT JobJournalRecordID, TransactionDate, JobID FROM MYOB.JobJournalRecords WHERE "
      "(TransactionDate => " +
          Quoted(scope.periodFirst) + " AND TransactionDate <= " + Quoted(scope.periodLast) +
          " AND JobJournalRecordID > " + std::to_string(*facts.firstIdAfterPeriod) + " ) ;");
  if (!rows) return false;
  for (; !rows->eof(); rows->MoveNext()) {
    const auto date = DateOf(*rows, 1);
    if (!date) continue;
    const int job = jobs.indexOfID(rows->asInteger(2));
    facts.periodRecords.push_back(
        {rows->asInteger(0), *date,
         job ? jobs.at(job).Number : "JobID " + std::to_string(rows->asInteger(2))});
  }
  return true;
}

bool ReadBudgetedSites(AppState& state, Ui& ui, const JobList& jobs, const CompletenessScope& scope,
                       CompletenessFacts& facts) {
  AccountList accounts;
  if (!ReadAccounts(state, ui, accounts)) return false;
  std::vector<bool> selected(static_cast<size_t>(jobs.JobCount()) + 1, false);
  std::vector<std::string> numbers;
  for (int index : scope.sites) {
    selected[static_cast<size_t>(index)] = true;
    numbers.push_back(jobs.at(index).Number);
  }
  std::vector<BudgetRow> rows;
  const Settings& s = state.settings;
  if (!s.BudgetFile.empty()) {
    auto read =
        ReadBudgetFile(ui, BudgetFileRequest{s.BudgetPath, s.BudgetFile, accounts, jobs, numbers});
    if (!read) return false;
    rows = std::move(*read);
  } else {
    JobBudgetsRead read = ReadJobBudgets(state.DbConnection.get(), ui, accounts, jobs, selected);
    if (!read.read) {
      ui.message(JobBudgetsUnreadableText(read.why), kChecksTitle);
      return false;
    }
    rows = std::move(read.rows);
  }
  std::unordered_set<int> budgeted;
  for (const auto& row : rows)
    for (const Money& amount : row.amounts)
      if (!amount.isZero()) budgeted.insert(row.job);
  for (size_t i = 0; i < scope.sites.size(); ++i)
    facts.sites[i].hasBudget = budgeted.count(scope.sites[i]) > 0;
  return true;
}

}  // namespace

std::optional<CompletenessFacts> ReadCompletenessFacts(AppState& state, Ui& ui, const JobList& jobs,
                                                       const CompletenessScope& scope) {
  CompletenessFacts facts;
  facts.periodFirst = scope.periodFirst;
  facts.periodLast = scope.periodLast;
  facts.today = scope.today;
  facts.yearLast = scope.yearLast;
  facts.nextYearWorkbook = scope.nextYearWorkbook;
  facts.nextYearWorkbookFound = scope.nextYearWorkbookFound;
  OpenConnection(state, ui);
  if (!state.Connected) return std::nullopt;
  const ConnectionClose close{state};
  if (!ReadLastRecords(state, ui, jobs, scope, facts) ||
      !ReadAccountTotals(state, ui, scope, facts) ||
      !ReadBackDated(state, ui, jobs, scope, facts) ||
      !ReadBudgetedSites(state, ui, jobs, scope, facts))
    return std::nullopt;
  return facts;
}

}  // namespace tallis
