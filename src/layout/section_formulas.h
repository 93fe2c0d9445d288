#pragma once
// Totals and derived lines as formulas over the cells above them, so that a workbook stays right
// when someone edits a figure. The computed value is stored with each formula.
#include <string>
#include <utility>
#include <vector>

#include "engine/section.h"
#include "xlsx/workbook_writer.h"

namespace tallis {

// A column worked out across its row from two others: favourable when positive.
struct VarianceColumn {
  int column, actual, base;
};

// Where a section's formulas find their rows; fed one row at a time, in order.
class SectionFormulas {
 public:
  // `firstAmountColumn` to `acrossTotalColumn - 1` add up into `acrossTotalColumn` (0: none).
  SectionFormulas(std::vector<VarianceColumn> variances, int firstAmountColumn,
                  int acrossTotalColumn)
      : variances_(std::move(variances)),
        firstAmountColumn_(firstAmountColumn),
        acrossTotalColumn_(acrossTotalColumn) {}

  // The formula of `row`, written at sheet row `r`, in sheet column `column`; "" for a figure.
  std::string formula(const SectionRow& row, long long r, int column) const;
  // Takes note of `row` once written at `r`.
  void written(const SectionRow& row, long long r);

 private:
  std::string terms(const std::vector<std::pair<long long, bool>>& rows, int column) const;
  std::vector<VarianceColumn> variances_;
  int firstAmountColumn_, acrossTotalColumn_;
  long long groupFirst_ = 0;
  std::vector<std::pair<long long, Group>> totals_;
  std::vector<std::pair<long long, bool>> ungrouped_;  // row, adds to profit
  long long income_ = 0, food_ = 0, wages_ = 0, grossMargin_ = 0;
};

}  // namespace tallis
