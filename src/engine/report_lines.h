#pragma once
// The report line table: one line per account and job (or per account when consolidating),
// holding the amounts the reports print.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/money.h"
#include "platform/text_codec.h"

namespace tallis {

inline constexpr const char* kConsolidatedJobNumber = "CONS";

struct ReportLine {
  int AccountIndex = 0;
  std::string AccountNumber;
  std::string JobNumber;
  int JobIndex = 0;
  Money Actual;
  Money Budget;
  std::array<Money, 12> PeriodActual{};  // periods 1..12 at 0..11
  std::array<Money, 12> PeriodBudget{};
  Money PreviousActual;
  std::array<Money, 12> PreviousPeriodActual{};  // the year before, by period position
};

class ReportLines {
 public:
  explicit ReportLines(bool consolidating = false) : consolidating_(consolidating) {}

  // All jobs share one line per account.
  bool consolidating() const { return consolidating_; }

  int lineCount() const { return static_cast<int>(lines_.size()); }
  ReportLine& at(int index) { return lines_[static_cast<size_t>(index - 1)]; }
  const ReportLine& at(int index) const { return lines_[static_cast<size_t>(index - 1)]; }

  // The line of the account and job (job numbers compared without case), appended when new.
  int findReportLine(int accountIndex, const std::string& accountNumber,
                     const std::string& jobNumber, int jobIndex);
  // The same for an account and job of the tables, remembered by their indexes: the journal
  // readers call it once per record.
  int findReportLineByIndex(int accountIndex, const std::string& accountNumber,
                            const std::string& jobNumber, int jobIndex);

  // Room for `count` more lines, so that a table filled at once is not copied as it grows.
  void reserve(size_t count) {
    lines_.reserve(lines_.size() + count);
    index_.reserve(index_.size() + count);
    byIndexes_.reserve(byIndexes_.size() + count);
  }

 private:
  bool consolidating_;
  std::vector<ReportLine> lines_;
  std::unordered_map<std::string, int> index_;
  std::unordered_map<std::uint64_t, int> byIndexes_;
};

}  // namespace tallis
