// The two floors an end-to-end report run is measured against:
//   floors sqlite FILE FROM TO   steps every journal row of the range, reading its five columns
//   floors xlsx CELLS PATH       writes CELLS numbers with libxlsxwriter in constant-memory mode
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
  if (argc == 4 && std::string(argv[1]) == "xlsx") {
    const long long cells = std::atoll(argv[2]);
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(argv[3], &options);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* f = workbook_add_format(wb);
    format_set_num_format(f, "#,##0;(#,##0);0");
    for (long long i = 0; i < cells; ++i)
      worksheet_write_number(ws, static_cast<lxw_row_t>(i / 15), static_cast<lxw_col_t>(i % 15),
                             static_cast<double>(i) * 1.5, f);
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
  }
  std::fprintf(stderr, "usage: floors sqlite FILE FROM TO | floors xlsx CELLS PATH\n");
  return 2;
}
