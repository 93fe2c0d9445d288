// Reading journal records through the built-in engine: speed against SQLite stepping alone, and
// the memory a million rows take.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

#include "data/connection.h"
#include "sample/sample_company.h"

namespace {

// The file is made once per process on first use and reused as it stands if it already exists, so
// the old file must be deleted when the sample changes. A throw here leaves the static
// uninitialised, so the next call tries to write the file again.
const std::filesystem::path& SampleFile() {
  static const std::filesystem::path file = [] {
    auto path = std::filesystem::temp_directory_path() / "tallis-bench" / "ORVIK.MYO";
    if (!std::filesystem::exists(path) && !tallis::WriteSampleCompany(path, {200, 1000000}))
      throw std::runtime_error("the benchmark's company file could not be written");
    return path;
  }();
  return file;
}

// Written with "=>" as the reports write it; BM_SqliteStepOnly asks SQLite for the same range with
// ">=".
constexpr const char* kJournalSql =
    "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID, TaxExclusiveAmount FROM "
    "MYOB.JobJournalRecords WHERE (TransactionDate => '2025-04-01' AND TransactionDate <= "
    "'2026-11-30' ) ;";

void BM_RecordSetMillionRows(benchmark::State& state) {
  auto connection =
      tallis::Connect(std::string("Driver={") + tallis::kBuiltInDriverName +
                      "}; UID=Administrator; PWD=; DATABASE=" + SampleFile().string() + "; ");
  for (auto _ : state) {
    auto records = connection->execute(kJournalSql);
    long long sum = 0;
    // The column index is looked up once so that each row reads the amount by index. A missing
    // amount counts as zero units.
    const int amount = records->field("TaxExclusiveAmount");
    for (; !records->eof(); records->moveNext())
      sum += records->asMoney(amount).value_or(tallis::Money{}).units();
    benchmark::DoNotOptimize(sum);
    // The counters are overwritten on each iteration, so the last iteration's values are the ones
    // reported.
    state.counters["rows"] = static_cast<double>(records->recordCount());
    state.counters["bytes_per_row"] =
        static_cast<double>(records->memoryBytes()) / static_cast<double>(records->recordCount());
  }
}
BENCHMARK(BM_RecordSetMillionRows)->Unit(benchmark::kMillisecond);

// The floor for the record set: the statement is prepared and stepped inside each iteration, and
// only the amount column is read.
void BM_SqliteStepOnly(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(SampleFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT JobJournalRecordID, TransactionDate, AccountID, JobID, "
                       "TaxExclusiveAmount FROM JobJournalRecords WHERE TransactionDate >= "
                       "'2025-04-01' AND TransactionDate <= '2026-11-30'",
                       -1, &stmt, nullptr);
    double sum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) sum += sqlite3_column_double(stmt, 4);
    benchmark::DoNotOptimize(sum);
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
}
BENCHMARK(BM_SqliteStepOnly)->Unit(benchmark::kMillisecond);

}  // namespace
