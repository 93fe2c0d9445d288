/*
 * Builds the spreadsheet formula for each amount cell of a section's rows from the positions of
 * rows written before it. For each row, formula must be called before written is given that row,
 * and the rows must come in sheet order. This is because a total sums from the row after the last
 * caption to the row before itself, and derived and percent lines use the totals already seen.
 */
#include "layout/section_formulas.h"

namespace tallis {
namespace {

bool IsTradingGroup(Group g) {
  return g == Group::Income || g == Group::Food || g == Group::Wages || g == Group::OtherCOS;
}

bool AddsToProfit(Group g) {
  return g == Group::Income || g == Group::OtherIncome;
}

}  // namespace

std::string SectionFormulas::terms(const std::vector<std::pair<long long, bool>>& rows,
                                   int column) const {
  std::string out;
  for (const auto& [row, adds] : rows) {
    // A subtracted term carries its own minus, so rows (10, adds), (12, subtracts), (14, adds) in
    // column C give C10-C12+C14, and a subtracted first term starts the text with "-".
    if (adds && !out.empty()) out += '+';
    if (!adds) out += '-';
    AppendCellName(out, row, column);
  }
  return out;
}

std::string SectionFormulas::formula(const SectionRow& row, long long r, int column) const {
  if (row.kind == RowKind::Caption) return {};
  // For any row but a caption, a variance column comes before every other rule. Income lines take
  // the base from the actual, and cost lines the actual from the base, so a positive result is
  // favourable either way.
  for (const auto& v : variances_)
    if (v.column == column)
      return row.incomeKind ? CellName(r, v.actual) + "-" + CellName(r, v.base)
                            : CellName(r, v.base) + "-" + CellName(r, v.actual);
  if (column == acrossTotalColumn_ && row.kind != RowKind::Percent)
    return "SUM(" + CellName(r, firstAmountColumn_) + ":" + CellName(r, acrossTotalColumn_ - 1) +
           ")";
  switch (row.kind) {
    case RowKind::Total:
      // When no caption has come since the last total, groupFirst_ is 0, and the total is left as
      // a figure.
      return groupFirst_ > 0 && groupFirst_ < r
                 ? "SUM(" + CellName(groupFirst_, column) + ":" + CellName(r - 1, column) + ")"
                 : std::string();
    case RowKind::Derived: {
      std::vector<std::pair<long long, bool>> parts;
      for (const auto& [at, group] : totals_)
        if (row.role != LineRole::GrossMargin || IsTradingGroup(group))
          parts.push_back({at, AddsToProfit(group)});
      return terms(parts, column);
    }
    case RowKind::Percent: {
      const long long numerator = row.role == LineRole::GrossMarginPercent ? grossMargin_
                                  : row.role == LineRole::FoodCostPercent  ? food_
                                  : row.role == LineRole::WageCostPercent  ? wages_
                                                                           : 0;
      if (numerator == 0 || income_ == 0) return {};
      const std::string base = CellName(income_, column);
      return "IF(" + base + "=0,0," + CellName(numerator, column) + "/" + base + ")";
    }
    case RowKind::Reconciliation:
      return terms(ungrouped_, column);
    default:
      return {};
  }
}

void SectionFormulas::written(const SectionRow& row, long long r) {
  switch (row.kind) {
    case RowKind::Caption:
      groupFirst_ = r + 1;
      break;
    case RowKind::Detail:
      if (row.group == Group::None) ungrouped_.push_back({r, row.incomeKind});
      break;
    case RowKind::Total:
      totals_.push_back({r, row.group});
      if (row.role == LineRole::IncomeTotal) income_ = r;
      if (row.role == LineRole::FoodTotal) food_ = r;
      if (row.role == LineRole::WagesTotal) wages_ = r;
      groupFirst_ = 0;
      break;
    case RowKind::Derived:
      if (row.role == LineRole::GrossMargin) grossMargin_ = r;
      break;
    default:
      break;
  }
}

}  // namespace tallis
