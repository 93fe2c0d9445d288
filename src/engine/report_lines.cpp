/*
 * Finds or appends the report line for an account and job, where line numbers are 1-based.
 * findReportLine looks lines up by a string key. findReportLineByIndex puts a cache keyed by the
 * account and job indexes in front of it.
 */
#include "engine/report_lines.h"

#include <algorithm>
#include <cctype>

namespace tallis {

int ReportLines::findReportLine(int accountIndex, const std::string& accountNumber,
                                const std::string& jobNumber, int jobIndex) {
  // When consolidating, the key is the account number alone, so every job of an account lands on
  // one line. Otherwise a newline and the job number passed through UpperText follow it.
  std::string key = accountNumber;
  if (!consolidating_) {
    key += '\n';
    key += UpperText(jobNumber);
  }
  auto it = index_.find(key);
  if (it != index_.end()) return it->second;
  ReportLine line;
  line.AccountIndex = accountIndex;
  line.AccountNumber = accountNumber;
  line.JobNumber = consolidating_ ? kConsolidatedJobNumber : jobNumber;
  line.JobIndex = consolidating_ ? 0 : jobIndex;
  lines_.push_back(std::move(line));
  // The index records the new line's 1-based number, which after the push equals lineCount();
  // at(i) reads lines_[i-1].
  index_.emplace(std::move(key), lineCount());
  return lineCount();
}

int ReportLines::findReportLineByIndex(int accountIndex, const std::string& accountNumber,
                                       const std::string& jobNumber, int jobIndex) {
  // The account index goes in the high 32 bits and the job index in the low 32. The job index is
  // forced to 0 when consolidating, so all jobs of an account share one cache entry, as they share
  // one line.
  const std::uint64_t key =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(accountIndex)) << 32) |
      static_cast<std::uint32_t>(consolidating_ ? 0 : jobIndex);
  auto it = byIndexes_.find(key);
  if (it != byIndexes_.end()) return it->second;
  const int line = findReportLine(accountIndex, accountNumber, jobNumber, jobIndex);
  byIndexes_.emplace(key, line);
  return line;
}

}  // namespace tallis
