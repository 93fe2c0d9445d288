/*
 * Writes two spreadsheet workbooks for the sample: a fixed table of 4-4-5 accounting periods for
 * two years, and one budget sheet per header job of a company file, spreading each site's annual
 * account budgets over the twelve periods. WriteSampleWorkbooks writes the period workbook first,
 * then connects to the company file and hands the connection to WriteBudgets. WriteBudgets runs
 * its three queries and gathers every amount into maps before it writes any cell. Both workbooks
 * carry the fixed creation stamp, so their bytes depend only on the company file's data.
 */
#include "sample/sample_workbooks.h"

#include <chrono>
#include <map>
#include <vector>

#include "data/connection.h"
#include "platform/files.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

using namespace std::chrono;

// Weeks per period of a 4-4-5 calendar.
constexpr int kWeeks[12] = {4, 4, 5, 4, 4, 5, 4, 4, 5, 4, 4, 5};

// The sample's files carry a fixed creation time, so every run writes the same bytes.
constexpr std::int64_t kSampleCreated = 1772323200;  // 1 March 2026

// Whole days since the base day of spreadsheet date serials, so a cell formatted "dd/mm/yyyy"
// shows the day itself.
double Serial(sys_days day) {
  return static_cast<double>((day - sys_days(year(1899) / December / 30)).count());
}

// Periods of 4, 4 and 5 weeks from 1 April; the last runs to 31 March.
void WritePeriodYear(WorkbookWriter& w, long long& row, int endingYear) {
  // The year starts in the April of the year before endingYear; row is shared by reference, so a
  // second call continues below the first.
  sys_days start = sys_days(year(endingYear - 1) / April / 1);
  for (int p = 0; p < 12; ++p) {
    // The end day is inclusive, hence the minus one. Only period 12 is pinned to 31 March and
    // takes the leftover days: the first eleven periods cover 47 weeks, or 329 days, so period 12
    // runs 36 days, or 37 when the year holds a 29 February.
    const sys_days end =
        p == 11 ? sys_days(year(endingYear) / March / 31) : start + days(7 * kWeeks[p] - 1);
    w.setNumber(row, 1, p + 1);
    w.setNumber(row, 2, Serial(start));
    w.setNumberFormat(row, 2, "dd/mm/yyyy");
    w.setNumber(row, 3, Serial(end));
    w.setNumberFormat(row, 3, "dd/mm/yyyy");
    // Length counts both ends, so a 4-week period gives 27 + 1 = 28 days.
    w.setText(row, 4, std::to_string((end - start).count() + 1) + " days");
    ++row;
    start = end + days(1);
  }
}

Status WritePeriods(const std::filesystem::path& path) {
  WorkbookWriter w;
  w.setCreated(kSampleCreated);
  w.setText(1, 1, "Orvik Services NZ Ltd - accounting periods");
  w.setBold(1, 1);
  w.setText(3, 1, "Period");
  w.setText(3, 2, "From");
  w.setText(3, 3, "To");
  w.setText(3, 4, "Length");
  for (int c = 1; c <= 4; ++c) w.setBold(3, c);
  w.setColumnWidth(2, 12);
  w.setColumnWidth(3, 12);
  long long row = 4;
  // The later year goes first: rows 4 to 15 hold the periods ending in 2027, and rows 16 to 27
  // those ending in 2026.
  WritePeriodYear(w, row, 2027);
  WritePeriodYear(w, row, 2026);
  return w.save(path);
}

struct Site {
  std::string number, name;
  std::map<std::string, double> budgets;  // account number → annual amount
};

Status WriteBudgets(const std::filesystem::path& path, Connection& company) {
  auto regions = company.execute(
      "SELECT JobID, JobNumber, JobName FROM MYOB.Jobs WHERE IsHeader = 'Y' ORDER BY JobNumber ;");
  auto sites = company.execute(
      "SELECT JobID, ParentJobID, JobNumber, JobName FROM MYOB.Jobs WHERE IsHeader <> 'Y' AND "
      "IsInactive <> 'Y' ORDER BY JobNumber ;");
  auto budgets = company.execute(
      "SELECT b.JobID, a.AccountNumber, a.AccountName, b.Amount FROM MYOB.JobBudgets b JOIN "
      "MYOB.Accounts a ON a.AccountID = b.AccountID ORDER BY a.AccountNumber ;");
  // Active non-header sites are grouped under their parent job, and each sheet shows one such
  // group. siteOf records each site's place in its group's list, so a budget row can be added to
  // it by JobID.
  std::map<std::int64_t, std::vector<Site>> byRegion;
  std::map<std::int64_t, std::pair<std::int64_t, size_t>> siteOf;  // job → region, position
  for (; !sites->eof(); sites->moveNext()) {
    auto& list = byRegion[sites->asInteger(1)];
    // size() taken before push_back is the index the new site lands at.
    siteOf[sites->asInteger(0)] = {sites->asInteger(1), list.size()};
    list.push_back({sites->asText(2), sites->asText(3), {}});
  }
  std::map<std::string, std::string> accountNames;
  for (; !budgets->eof(); budgets->moveNext()) {
    auto it = siteOf.find(budgets->asInteger(0));
    // Budgets of jobs left out of sites, whether header or inactive, are dropped.
    if (it == siteOf.end()) continue;
    const std::string number = budgets->asText(1);
    accountNames[number] = budgets->asText(2);
    const auto amount = budgets->asMoney(3);
    if (!amount) return Failure("the job budget of account " + number + " cannot be read");
    // Several budget rows of one site and account add into one annual amount. An unreadable amount
    // stops everything before any workbook is written.
    byRegion[it->second.first][it->second.second].budgets[number] += amount->toDouble();
  }

  WorkbookWriter w;
  w.setCreated(kSampleCreated);
  bool first = true;
  for (; !regions->eof(); regions->moveNext()) {
    // operator[] gives a header job without sites an empty list, so its sheet still gets its
    // headings and footer.
    const auto& list = byRegion[regions->asInteger(0)];
    // The first header job renames the workbook's initial sheet instead of adding a new one.
    if (first)
      w.setSheetName(regions->asText(2));
    else
      w.addSheet(regions->asText(2));
    first = false;
    w.setText(1, 1, "Budgets 2027 - " + regions->asText(2));
    w.setBold(1, 1);
    w.setText(2, 1, "Number");
    w.setText(2, 2, "Name");
    for (int k = 1; k <= 12; ++k) w.setText(2, 2 + k, std::string("P").append(std::to_string(k)));
    w.setText(2, 15, "Total");
    for (int c = 1; c <= 15; ++c) w.setBold(2, c);
    w.setColumnWidth(2, 26);
    long long row = 3;
    for (const auto& site : list) {
      w.setText(row, 1, site.number);
      w.setText(row, 2, site.name);
      w.setBold(row, 1);
      ++row;
      for (const auto& [account, annual] : site.budgets) {
        w.setText(row, 1, account);
        w.setText(row, 2, accountNames[account]);
        double total = 0;
        for (int k = 0; k < 12; ++k) {
          // Each period takes its share of 52 weeks, rounded by adding 0.5 and truncating. An
          // annual 100 gives 8 in 4-week periods (7.69) and 10 in 5-week ones (9.62), so the Total
          // of the rounded amounts is 104, not 100.
          const double amount =
              static_cast<double>(static_cast<long long>(annual * kWeeks[k] / 52.0 + 0.5));
          w.setNumber(row, 3 + k, amount);
          w.setNumberFormat(row, 3 + k, "#,##0");
          total += amount;
        }
        w.setNumber(row, 15, total);
        w.setNumberFormat(row, 15, "#,##0");
        ++row;
      }
      ++row;  // a blank row between sites
    }
    // The footer goes one row further down, which leaves two blank rows after the last site.
    w.setText(row + 1, 2, "Prepared by head office; amounts exclude GST.");
  }
  return w.save(path);
}

}  // namespace

Status WriteSampleWorkbooks(const std::filesystem::path& folder,
                            const std::filesystem::path& companyFile) {
  // The period workbook needs no company file, so it is written first; if it fails, the function
  // returns before any connection is tried.
  if (Status periods = WritePeriods(folder / kSamplePeriodFileName); !periods) return periods;
  // Exceptions from Connect or from the queries in WriteBudgets become a Failure carrying their
  // message.
  try {
    auto company = Connect(std::string("Driver={") + kBuiltInDriverName +
                           "}; UID=Administrator; PWD=; DATABASE=" +
                           QuoteConnectionValue(Utf8OfPath(companyFile)) + "; ");
    return WriteBudgets(folder / kSampleBudgetFileName, *company);
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
}

}  // namespace tallis
