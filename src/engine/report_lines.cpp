#include "engine/report_lines.h"

#include <algorithm>
#include <cctype>

namespace tallis {

int ReportLines::FindReportLine(int accountIndex, const std::string& accountNumber,
                                const std::string& jobNumber, int jobIndex) {
  std::string key = accountNumber;
  if (!Consolidating) {
    key += '\n';
    key += UpperText(jobNumber);
  }
  auto it = index_.find(key);
  if (it != index_.end()) return it->second;
  ReportLine line;
  line.AccountIndex = accountIndex;
  line.AccountNumber = accountNumber;
  line.JobNumber = Consolidating ? kConsolidatedJobNumber : jobNumber;
  line.JobIndex = Consolidating ? 0 : jobIndex;
  lines_.push_back(std::move(line));
  index_.emplace(std::move(key), LineCount());
  return LineCount();
}

int ReportLines::FindReportLineByIndex(int accountIndex, const std::string& accountNumber,
                                       const std::string& jobNumber, int jobIndex) {
  const std::uint64_t key =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(accountIndex)) << 32) |
      static_cast<std::uint32_t>(Consolidating ? 0 : jobIndex);
  auto it = byIndexes_.find(key);
  if (it != byIndexes_.end()) return it->second;
  const int line = FindReportLine(accountIndex, accountNumber, jobNumber, jobIndex);
  byIndexes_.emplace(key, line);
  return line;
}

}  // namespace tallis
