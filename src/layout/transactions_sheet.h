#pragma once
// The drill-down sheets: every journal record behind a report's figures as a spreadsheet table
// with filter buttons, and the links from the report's lines to their first record.
#include <memory>
#include <string>
#include <vector>

#include "engine/kept_transactions.h"
#include "engine/transactions.h"
#include "layout/section_writer.h"
#include "platform/date.h"

namespace tallis {

class WorkbookWriter;

inline constexpr const char* kTransactionsSheetName = "Transactions";
// The rows a sheet of the format holds.
inline constexpr long long kSheetRows = 1048576;
// Rows above the records: the title, then the column names.
inline constexpr int kTransactionHeadRows = 2;
// Records are to the cent: whole units would show a small record as 0.
inline constexpr const char* kTransactionAmountFormat = "#,##0.00;(#,##0.00);0.00";

// How the sheets are headed and printed.
struct TransactionSheetLook {
  std::string title;  // the first row's
  DateOrder order = DateOrder::DayFirst;
  PaperSize paper = PaperSize::A4;
};
// The title row of the sheets of a report laid out as `layout`.
std::string TransactionsTitle(const SectionLayout& layout);

// Puts the kept records, in order, on new sheets "Transactions", "Transactions 2", ... of at most
// `rowsPerSheet` rows each (a title and the column names take the first two), which the
// program's printed pages leave out; printed from a spreadsheet program, they print landscape,
// every column on the page, the title and names on every page. The records are merged into the
// sheets' rows as the workbook is saved, never held as cells. Returns the number of the first
// sheet written.
int WriteTransactionSheets(WorkbookWriter& w, std::shared_ptr<const KeptTransactions> kept,
                           const TransactionNames& names, const TransactionSheetLook& look,
                           long long rowsPerSheet = kSheetRows);
// The same of records already sorted.
int WriteTransactionSheets(WorkbookWriter& w, const std::vector<Transaction>& sorted,
                           const TransactionNames& names, const TransactionSheetLook& look,
                           long long rowsPerSheet = kSheetRows);

// The links a sheet of the format holds.
inline constexpr int kMostLinksPerSheet = 65530;

// Makes each detail line's account number a link to the first row of its records on the sheets
// written from `firstSheet`; a line without records keeps a plain number. A consolidated report
// links to the account's first record of any site. Returns how many lines with records got no
// link because their sheet held `mostLinks` already.
long long LinkLinesToTransactions(WorkbookWriter& w, const std::vector<SectionPlace>& places,
                                  const FirstTransactions& first, bool consolidated, int firstSheet,
                                  long long rowsPerSheet = kSheetRows,
                                  int mostLinks = kMostLinksPerSheet);

// Makes each amount of a detail line that `layout.linkedPeriods` names a link to the first record
// of its site, account and period (0: of any period), where there is one. The lines' own links
// come first: this uses what room their sheet has left. Returns how many amounts with records got
// no link because their sheet held `mostLinks` links already.
long long LinkFiguresToTransactions(WorkbookWriter& w, const std::vector<SectionPlace>& places,
                                    const SectionLayout& layout, const FirstTransactions& first,
                                    bool consolidated, int firstSheet,
                                    long long rowsPerSheet = kSheetRows,
                                    int mostLinks = kMostLinksPerSheet);

// The warnings of a report whose lines, or figures, could not all be linked.
std::string UnlinkedLinesText(long long lines);
std::string UnlinkedFiguresText(long long figures);

}  // namespace tallis
