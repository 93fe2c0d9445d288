// The two floors an end-to-end report run is measured against:
//   floors sqlite FILE FROM TO   steps every journal row of the range, reading its five columns
//   floors xlsx CELLS PATH       writes CELLS numbers with libxlsxwriter in constant-memory mode
//   floors xlsx NUMBERS TEXTS FORMULAS BLANKS PATH   the same cells by kind as a report holds
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "sqlite") {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID, "
                       "TaxExclusiveAmount FROM JobJournalRecords WHERE (TransactionDate >= ?1 AND "
                       "TransactionDate <= ?2)",
                       -1, &s, nullptr);
    sqlite3_bind_text(s, 1, argv[3], -1, SQLITE_STATIC);
    sqlite3_bind_text(s, 2, argv[4], -1, SQLITE_STATIC);
    long long rows = 0;
    double sum = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      sum += static_cast<double>(sqlite3_column_int64(s, 0)) + sqlite3_column_int64(s, 2) +
             sqlite3_column_int64(s, 3) + sqlite3_column_double(s, 4);
      sum += static_cast<double>(sqlite3_column_bytes(s, 1));
      ++rows;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    std::printf("%lld rows (%g)\n", rows, sum);
    return 0;
  }
  if ((argc == 4 || argc == 7) && std::string(argv[1]) == "xlsx") {
    // As many numbers, texts, formulas (with their values) and styled blanks as the report holds;
    // with one count, all numbers.
    const long long numbers = std::atoll(argv[2]);
    const long long texts = argc == 7 ? std::atoll(argv[3]) : 0;
    const long long formulas = argc == 7 ? std::atoll(argv[4]) : 0;
    const long long blanks = argc == 7 ? std::atoll(argv[5]) : 0;
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(argv[argc - 1], &options);
    lxw_format* f = workbook_add_format(wb);
    format_set_num_format(f, "#,##0;(#,##0);0");
    // A sheet holds a million rows of 15 cells here; more cells go on further sheets, as a
    // report's drill-down does.
    constexpr long long kRowsPerSheet = 1000000, kCellsPerSheet = 15 * kRowsPerSheet;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    long long i = 0;
    auto sheet = [&] {
      if (i > 0 && i % kCellsPerSheet == 0) ws = workbook_add_worksheet(wb, nullptr);
      return ws;
    };
    auto row = [&] { return static_cast<lxw_row_t>((i % kCellsPerSheet) / 15); };
    auto column = [&] { return static_cast<lxw_col_t>(i % 15); };
    for (long long n = 0; n < numbers; ++n, ++i)
      worksheet_write_number(sheet(), row(), column(), static_cast<double>(i) * 1.5, f);
    char text[64];
    for (long long n = 0; n < texts; ++n, ++i) {
      std::snprintf(text, sizeof text, "Account or site name %lld", n % 400);
      worksheet_write_string(sheet(), row(), column(), text, nullptr);
    }
    for (long long n = 0; n < formulas; ++n, ++i) {
      const long long r = row() + 1;
      std::snprintf(text, sizeof text, "=SUM(C%lld:C%lld)", r > 5 ? r - 5 : 1, r > 1 ? r - 1 : 1);
      worksheet_write_formula_num(sheet(), row(), column(), text, f, static_cast<double>(i) * 1.5);
    }
    for (long long n = 0; n < blanks; ++n, ++i) worksheet_write_blank(sheet(), row(), column(), f);
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
  }
  std::fprintf(
      stderr,
      "usage: floors sqlite FILE FROM TO | floors xlsx CELLS [TEXTS FORMULAS BLANKS] PATH\n");
  return 2;
}
