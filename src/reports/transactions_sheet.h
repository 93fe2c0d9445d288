#pragma once
// The drill-down sheets: every journal record behind a report's figures as a spreadsheet table
// with filter buttons, and the links from the report's lines to their first record.
#include <string>
#include <vector>

#include "engine/transactions.h"
#include "platform/date.h"
#include "reports/section_writer.h"

namespace tallis {

class WorkbookWriter;

inline constexpr const char* kTransactionsSheetName = "Transactions";
// The rows a sheet of the format holds.
inline constexpr long long kSheetRows = 1048576;
// Records are to the cent: whole units would show a small record as 0.
inline constexpr const char* kTransactionAmountFormat = "#,##0.00;(#,##0.00);0.00";

// Writes the sorted records on new sheets "Transactions", "Transactions 2", ... of at most
// `rowsPerSheet` rows each (the column names take the first), which the printed pages leave out.
// Returns the number of the first sheet written.
int WriteTransactionSheets(WorkbookWriter& w, const std::vector<Transaction>& sorted,
                           const TransactionNames& names, DateOrder order,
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

// The warning of a report whose lines could not all be linked.
std::string UnlinkedLinesText(long long lines);

}  // namespace tallis
