/*
 * Gathers the facts the completeness checks judge by running four reads in turn on one connection
 * into one CompletenessFacts. ReadLastRecords runs first and appends one SiteFacts per ticked site
 * in scope order; ReadBudgetedSites later sets hasBudget by that same index. In between come the
 * period's totals per account and the records dated inside the period whose IDs are higher than
 * the first record dated after it. The first read that fails stops the rest, and its failure is
 * returned.
 */
#include "sources/completeness_facts.h"

#include <unordered_map>
#include <unordered_set>

#include "data/job_list.h"
#include "data/query.h"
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

// When the column does not read as a date, its text is parsed as an ISO date; a value that is
// neither gives no date.
std::optional<Date> DateOf(const RecordSet& rows, int column) {
  if (auto d = rows.asDate(column)) return d;
  return ParseIsoDate(rows.asText(column));
}

Status ReadLastRecords(Connection* connection, const JobList& jobs, const CompletenessScope& scope,
                       CompletenessFacts& facts) {
  // One row per job, holding its latest journal date on or before the period's last day.
  auto found = QueryRecords(connection,
                            "SELECT JobID, MAX(TransactionDate) AS LastDate FROM "
                            "MYOB.JobJournalRecords WHERE TransactionDate <= " +
                                Quoted(scope.periodLast) + " GROUP BY JobID ;");
  if (!found) return found.failure();
  auto& rows = *found;
  std::unordered_map<std::int64_t, Date> last;
  const int job = rows->field("JobID"), date = rows->field("LastDate");
  for (; !rows->eof(); rows->moveNext())
    if (auto d = DateOf(*rows, date)) last[rows->asInteger(job)] = *d;
  for (int index : scope.sites) {
    const Job& site = jobs.at(index);
    // lastRecord stays empty for a site with no journal record up to the period's end; hasBudget
    // is filled in later by ReadBudgetedSites.
    SiteFacts s{site.Number, site.Name, std::nullopt, false};
    if (auto it = last.find(site.ID); it != last.end()) s.lastRecord = it->second;
    facts.sites.push_back(std::move(s));
  }
  return Done{};
}

Status ReadAccountTotals(Connection* connection, const CompletenessScope& scope,
                         CompletenessFacts& facts) {
  auto accountsRead =
      QueryRecords(connection, "SELECT AccountID, AccountNumber, AccountName FROM MYOB.Accounts ;");
  if (!accountsRead) return accountsRead.failure();
  auto& accounts = *accountsRead;
  struct Named {
    std::string number, name;
    Money total;
  };
  std::unordered_map<std::int64_t, Named> byID;
  // order lists accounts as the query returned them, then accounts met only in the records, so the
  // output does not follow the hash map's order.
  std::vector<std::int64_t> order;
  for (; !accounts->eof(); accounts->moveNext()) {
    const auto id = accounts->asInteger(0);
    // emplace ignores a repeated AccountID, so a duplicate keeps its first number and name and is
    // listed once.
    if (byID.emplace(id, Named{accounts->asText(1), accounts->asText(2), {}}).second)
      order.push_back(id);
  }
  auto recordsRead = QueryRecords(
      connection,
      "SELECT JobJournalRecordID, AccountID, TaxExclusiveAmount FROM MYOB.JobJournalRecords "
      "WHERE (TransactionDate => " +
          Quoted(scope.periodFirst) + " AND TransactionDate <= " + Quoted(scope.periodLast) +
          " ) ;");
  if (!recordsRead) return recordsRead.failure();
  auto& records = *recordsRead;
  for (; !records->eof(); records->moveNext()) {
    const auto amount = records->asMoney(2);
    // One unreadable amount stops every check, because the totals would otherwise be short.
    if (!amount) {
      const std::string record = std::to_string(records->asInteger(0));
      Failure failure("The amount of JobJournalRecords record " + record +
                          " cannot be read, so the checks have stopped.",
                      FaultPlace{{}, {}, {}, "JobJournalRecords", record});
      failure.title = kChecksTitle;
      return failure;
    }
    const auto id = records->asInteger(1);
    auto it = byID.find(id);
    // A record whose AccountID is not in the accounts table still gets a total, under a number and
    // name built from the ID.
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
  return Done{};
}

Status ReadBackDated(Connection* connection, const JobList& jobs, const CompletenessScope& scope,
                     CompletenessFacts& facts) {
  auto firstRead = QueryRecords(connection,
                                "SELECT MIN(JobJournalRecordID) AS FirstID FROM "
                                "MYOB.JobJournalRecords WHERE TransactionDate > " +
                                    Quoted(scope.periodLast) +
                                    " AND TransactionDate <= " + Quoted(scope.today) + " ;");
  if (!firstRead) return firstRead.failure();
  auto& first = *firstRead;
  // With no record dated after the period up to today there is nothing to compare against, and
  // firstIdAfterPeriod stays unset.
  if (first->eof() || first->isNull(0)) return Done{};
  facts.firstIdAfterPeriod = first->asInteger(0);
  // These are the records dated inside the period whose ID is higher than that of the first record
  // dated after it.
  auto rowsRead = QueryRecords(
      connection,
      "SELECT JobJournalRecordID, TransactionDate, JobID FROM MYOB.JobJournalRecords WHERE "
      "(TransactionDate => " +
          Quoted(scope.periodFirst) + " AND TransactionDate <= " + Quoted(scope.periodLast) +
          " AND JobJournalRecordID > " + std::to_string(*facts.firstIdAfterPeriod) + " ) ;");
  if (!rowsRead) return rowsRead.failure();
  auto& rows = *rowsRead;
  for (; !rows->eof(); rows->moveNext()) {
    const auto date = DateOf(*rows, 1);
    if (!date) continue;
    // An unknown JobID gives index 0 and is then named by its raw ID.
    const int job = jobs.indexOfID(rows->asInteger(2));
    facts.periodRecords.push_back(
        {rows->asInteger(0), *date,
         job ? jobs.at(job).Number : "JobID " + std::to_string(rows->asInteger(2))});
  }
  return Done{};
}

// Which sites have a budget; the warning of a budget workbook without rows for ticked sites.
Result<std::string> ReadBudgetedSites(Connection* connection, const JobList& jobs,
                                      const CompletenessScope& scope, const NamedFile& budgetFile,
                                      const ReadProgress& progress, CompletenessFacts& facts) {
  auto accountsRead = ReadAccounts(connection, progress);
  if (!accountsRead) return accountsRead.failure();
  const AccountList& accounts = *accountsRead;
  // Indexed from 1, like the job list, so slot 0 stays false; ReadJobBudgets takes it as the
  // ticked flags.
  std::vector<bool> selected(static_cast<size_t>(jobs.jobCount()) + 1, false);
  std::vector<std::string> numbers;
  for (int index : scope.sites) {
    selected[static_cast<size_t>(index)] = true;
    numbers.push_back(jobs.at(index).Number);
  }
  std::vector<BudgetRow> rows;
  std::string warning;
  // A named workbook is used instead of the company file's job budgets, and only the workbook read
  // can give a warning.
  if (!budgetFile.name.empty()) {
    auto read = ReadBudgetFile(BudgetFileRequest{budgetFile, accounts, jobs, numbers}, progress);
    if (!read) return read.failure();
    rows = std::move(read->rows);
    warning = std::move(read->warning);
  } else {
    auto read = ReadJobBudgets(connection, accounts, jobs, selected, progress);
    if (!read) {
      Failure failure = read.failure();
      failure.title = kChecksTitle;
      // A failed job-budget read is given the checks' title and is made non-critical.
      failure.critical = false;
      return failure;
    }
    rows = std::move(read->rows);
  }
  std::unordered_set<int> budgeted;
  // A site counts as budgeted when any period of any of its rows is nonzero; rows that are all
  // zero do not count.
  for (const auto& row : rows)
    for (const Money& amount : row.amounts)
      if (!amount.isZero()) budgeted.insert(row.job);
  // facts.sites was filled in scope.sites order by ReadLastRecords, so index i names the same site
  // in both.
  for (size_t i = 0; i < scope.sites.size(); ++i)
    facts.sites[i].hasBudget = budgeted.count(scope.sites[i]) > 0;
  return warning;
}

}  // namespace

Result<CompletenessRead> ReadCompletenessFacts(Connection* connection, const JobList& jobs,
                                               const CompletenessScope& scope,
                                               const NamedFile& budgetFile,
                                               const ReadProgress& progress) {
  CompletenessRead read;
  CompletenessFacts& facts = read.facts;
  facts.periodFirst = scope.periodFirst;
  facts.periodLast = scope.periodLast;
  facts.today = scope.today;
  facts.yearLast = scope.yearLast;
  facts.nextYearWorkbook = scope.nextYearWorkbook;
  facts.nextYearWorkbookFound = scope.nextYearWorkbookFound;
  if (Status s = ReadLastRecords(connection, jobs, scope, facts); !s) return s.failure();
  if (Status s = ReadAccountTotals(connection, scope, facts); !s) return s.failure();
  if (Status s = ReadBackDated(connection, jobs, scope, facts); !s) return s.failure();
  auto budgeted = ReadBudgetedSites(connection, jobs, scope, budgetFile, progress, facts);
  if (!budgeted) return budgeted.failure();
  // The warning stays empty when the budgets came from the company file.
  read.budgetWarning = std::move(*budgeted);
  return read;
}

}  // namespace tallis
