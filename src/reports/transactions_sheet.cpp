/*
 * Writes sorted journal records onto one or more sheets as tables with column names, then turns
 * report detail lines into links to the first record of their account. WriteTransactionSheets has
 * to run first: the sheet number it returns is the `firstSheet` that LinkLinesToTransactions adds
 * each link's sheet offset to. Both calls must get the same `rowsPerSheet`, or a link lands on the
 * wrong row or sheet. UnlinkedLinesText turns the count of lines left without a link into the
 * report's warning.
 */
#include "reports/transactions_sheet.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "workbook/workbook_writer.h"

namespace tallis {
namespace {

// Numbered from 1 in the order of ColumnNames, so the heading loop's `c + 1` and these names give
// the same column. For example, kAccountName is 5, the fifth name.
enum Column : int { kDate = 1, kPeriod, kSite, kAccount, kAccountName, kRecord, kAmount };

// The company file's journal has no memo or reference: the record's ID stands in for one.
const std::vector<std::string>& ColumnNames() {
  static const std::vector<std::string> names{"Date",         "Period", "Site",  "Account",
                                              "Account Name", "Record", "Amount"};
  return names;
}

// Counts whole days from the spreadsheet's day zero, so a date becomes the serial number that a
// date-formatted cell displays. The day after day zero gives 1.
double SerialOf(Date d) {
  using namespace std::chrono;
  return static_cast<double>((sys_days(d) - sys_days(year(1899) / December / 30)).count());
}

}  // namespace

int WriteTransactionSheets(WorkbookWriter& w, const std::vector<Transaction>& sorted,
                           const TransactionNames& names, DateOrder order, long long rowsPerSheet) {
  // Any order other than DayFirst gets month-first dates.
  const std::string dateFormat = order == DateOrder::DayFirst ? "dd/mm/yyyy" : "mm/dd/yyyy";
  const int sheets = TransactionSheetCount(sorted.size(), rowsPerSheet);
  // New sheets are added after the ones already in the workbook. Sheets count from 1, so the first
  // new sheet is the current count plus one.
  const int first = w.sheetCount() + 1;
  size_t next = 0;
  for (int s = 0; s < sheets; ++s) {
    // Only sheets after the first carry a number: s = 1 gives "Transactions 2".
    const std::string suffix = s == 0 ? "" : std::to_string(s + 1);
    w.addSheet(s == 0 ? std::string(kTransactionsSheetName)
                      : std::string(kTransactionsSheetName) + " " + suffix);
    w.setPrinted(false);
    const auto& columns = ColumnNames();
    for (size_t c = 0; c < columns.size(); ++c) {
      w.setText(1, static_cast<int>(c) + 1, columns[c]);
      w.setBold(1, static_cast<int>(c) + 1);
    }
    long long row = 1;
    // Row 1 holds the column names, so a sheet takes `rowsPerSheet - 1` records. `next` carries
    // over between sheets: with 1048576 rows, the second sheet starts at record 1048575.
    const size_t end = std::min(sorted.size(), next + static_cast<size_t>(rowsPerSheet - 1));
    w.reserveCells((end - next) * columns.size());
    for (; next < end; ++next) {
      const Transaction& t = sorted[next];
      ++row;
      w.setNumber(row, kDate, SerialOf(t.date));
      w.setNumberFormat(row, kDate, dateFormat);
      w.setNumber(row, kPeriod, t.period);
      // A record's site and account are indexes into the name vectors, not IDs.
      w.setText(row, kSite, names.siteNumbers[static_cast<size_t>(t.site)]);
      w.setText(row, kAccount, names.accountNumbers[static_cast<size_t>(t.account)]);
      w.setText(row, kAccountName, names.accountNames[static_cast<size_t>(t.account)]);
      w.setNumber(row, kRecord, static_cast<double>(t.record));
      w.setNumber(row, kAmount, t.amount.toDouble());
      w.setNumberFormat(row, kAmount, kTransactionAmountFormat);
    }
    // A table needs a row under its names, even an empty one.
    w.addTable(
        {std::string(kTransactionsSheetName) + suffix, 1, std::max(row, 2LL), kDate, columns});
    for (const auto& [column, width] : {std::pair{kDate, 11.0},
                                        {kPeriod, 8.0},
                                        {kSite, 9.0},
                                        {kAccount, 10.0},
                                        {kAccountName, 32.0},
                                        {kRecord, 10.0},
                                        {kAmount, 14.0}})
      w.setColumnWidth(column, width);
    PageSetup page;
    page.freezeRow = 2;
    w.setPageSetup(page);
  }
  return first;
}

long long LinkLinesToTransactions(WorkbookWriter& w, const std::vector<SectionPlace>& places,
                                  const FirstTransactions& first, bool consolidated, int firstSheet,
                                  long long rowsPerSheet, int mostLinks) {
  // selectSheet changes the current sheet, so it is remembered here and restored after all places
  // are linked.
  const int current = w.currentSheet();
  std::map<int, int> linksBySheet;
  long long unlinked = 0;
  for (const SectionPlace& place : places) {
    w.selectSheet(place.sheet);
    for (const auto& line : place.detailLines) {
      // A consolidated report looks up an empty job number, which stands for the account's first
      // record on any site.
      const auto found =
          first.find({consolidated ? std::string() : place.jobNumber, line.accountNumber});
      if (found == first.end()) continue;
      // The count is kept per sheet, so places that share a sheet share its cap. Lines found past
      // the cap are counted, not linked.
      if (linksBySheet[place.sheet] >= mostLinks) {
        ++unlinked;
        continue;
      }
      ++linksBySheet[place.sheet];
      const TransactionPlace to = PlaceOfTransaction(found->second, rowsPerSheet);
      // The link runs from column 1 of the report line to the Date cell of the record's row, on
      // the sheet that is `to.sheet` sheets after the first one written.
      w.addLink(line.row, 1, firstSheet + to.sheet, to.row, kDate);
      w.setColor(line.row, 1, kColorBlue);
      w.setUnderline(line.row, 1);
    }
  }
  w.selectSheet(current);
  return unlinked;
}

std::string UnlinkedLinesText(long long lines) {
  return std::to_string(lines) + " account lines have no link to their transactions: a sheet " +
         "holds at most " + std::to_string(kMostLinksPerSheet) +
         " links. Report fewer sites on a sheet (new pages) to link every line.";
}

}  // namespace tallis
