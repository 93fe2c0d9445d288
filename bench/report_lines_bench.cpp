// Accumulating journal records into report lines: 200 jobs by 150 accounts. The time per record
// must stay flat as the records grow (hashed look-ups, not a search over the lines).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/posting.h"
#include "engine/report_lines.h"

namespace {

void BM_AccumulateJournal(benchmark::State& state) {
  const long long records = state.range(0);
  std::vector<std::string> jobs, accounts;
  for (int j = 0; j < 200; ++j) jobs.push_back("S" + std::to_string(1000 + j));
  for (int a = 0; a < 150; ++a)
    accounts.push_back(std::to_string(4 + a % 6) + "-" + std::to_string(1000 + a));
  for (auto _ : state) {
    tallis::ReportLines lines;
    std::uint64_t x = 88172645463325252ull;
    for (long long r = 0; r < records; ++r) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      const size_t job = x % 200, account = (x >> 16) % 150;
      const int line = lines.findReportLine(static_cast<int>(account) + 1, accounts[account],
                                            jobs[job], static_cast<int>(job) + 1);
      tallis::Post(lines.at(line), tallis::PostingSlot::PeriodActual,
                   {static_cast<int>(x >> 40) % 12,
                    tallis::Money::fromUnits(static_cast<std::int64_t>(x % 1000000))});
    }
    benchmark::DoNotOptimize(lines.lineCount());
  }
  state.SetComplexityN(records);
  state.SetItemsProcessed(state.iterations() * records);
}
BENCHMARK(BM_AccumulateJournal)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
