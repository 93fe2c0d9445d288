// Reading a large budget workbook and writing a large report workbook.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "xlsx/workbook_reader.h"
#include "xlsx/workbook_writer.h"

namespace {

// A save that fails would time nothing worth knowing: the bench stops with why.
void SaveOrStop(const tallis::WorkbookWriter& w, const std::filesystem::path& path) {
  // Exits instead of skipping because it also runs inside BudgetWorkbook's static initialiser,
  // where there is no benchmark State to skip with.
  if (const tallis::Status saved = w.save(path); !saved) {
    std::cerr << "cannot save " << path << ": " << saved.failure().message() << "\n";
    std::exit(1);
  }
}

// create_directories does nothing when the folder exists, so every call can make sure of it.
std::filesystem::path Folder() {
  auto folder = std::filesystem::temp_directory_path() / "tallis-bench";
  std::filesystem::create_directories(folder);
  return folder;
}

// 200 sheets of 150 rows by 20 columns, as a big franchise's budget workbook.
const std::filesystem::path& BudgetWorkbook() {
  // Unlike the sample company file, this workbook is rewritten on every process start. A sheet is
  // added before the second and each later sheet. Column 1 holds a job code every twentieth row
  // (rows 1, 21, … 141, e.g. "S321" on sheet 3, row 21) and an account code elsewhere (e.g.
  // "5-1002" on row 2). Columns 3 to 20 hold r*100+c, e.g. 203 at row 2, column 3.
  static const std::filesystem::path path = [] {
    auto p = Folder() / "budget-200x150x20.xlsx";
    tallis::WorkbookWriter w;
    for (int s = 1; s <= 200; ++s) {
      if (s > 1) w.addSheet();
      for (int r = 1; r <= 150; ++r) {
        w.setText(
            r, 1,
            r % 20 == 1 ? "S" + std::to_string(s * 100 + r) : "5-" + std::to_string(1000 + r));
        w.setText(r, 2, "Account name " + std::to_string(r));
        for (int c = 3; c <= 20; ++c) w.setNumber(r, c, r * 100 + c);
      }
    }
    SaveOrStop(w, p);
    return p;
  }();
  return path;
}

void BM_ReadBudgetWorkbook(benchmark::State& state) {
  const auto& path = BudgetWorkbook();
  for (auto _ : state) {
    // Opening is timed within each iteration along with the reading.
    auto reader = tallis::OpenWorkbook(path);
    if (!reader) {
      state.SkipWithError(reader.failure().text.c_str());
      return;
    }
    long long cells = 0;
    for (int s = 1; s <= (*reader)->sheetCount(); ++s)
      if (!(*reader)->readSheet(s, 20, [&](long long, const std::vector<std::string>& row) {
            cells += static_cast<long long>(row.size());
            return true;
          })) {
        state.SkipWithError("the budget workbook could not be read");
        return;
      }
    benchmark::DoNotOptimize(cells);
  }
}
BENCHMARK(BM_ReadBudgetWorkbook)->Unit(benchmark::kMillisecond);

// A trading report for 200 sites: some 60 rows of 15 columns each.
void BM_WriteTradingWorkbook(benchmark::State& state) {
  const auto path = Folder() / "trading-200.xlsx";
  for (auto _ : state) {
    tallis::WorkbookWriter w;
    long long row = 1;
    for (int job = 0; job < 200; ++job) {
      w.setText(row, 1, "Site " + std::to_string(job));
      w.setBold(row, 1);
      ++row;
      for (int line = 0; line < 60; ++line, ++row) {
        w.setText(row, 1, "5-" + std::to_string(1000 + line));
        w.setText(row, 2, "Account " + std::to_string(line));
        for (int c = 3; c <= 15; ++c) {
          w.setNumber(row, c, line * 1000.5 - c);
          w.setNumberFormat(row, c, "#,##0;(#,##0);0");
        }
      }
    }
    SaveOrStop(w, path);
  }
}
BENCHMARK(BM_WriteTradingWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace
