#pragma once
// One job's section of a report: detail lines in account order with group captions, group
// totals, the gross margin, the percentages and the result, for any number of amount columns.
#include <string>
#include <vector>

#include "engine/accounts.h"
#include "platform/money.h"

namespace tallis {

struct SectionLine {
  std::string accountNumber;
  std::string accountName;
  Group group = Group::None;
  std::vector<Money> values;  // one per amount column
  bool hidden = false;        // in the totals, but not a row of its own on the report's sheet
};

// Reconciliation: the net effect on profit of the lines in no report group, under the result.
enum class RowKind { Detail, Caption, Total, Derived, Percent, Reconciliation };

// What a row stands for, where a summary needs to find it.
enum class LineRole {
  None,
  IncomeTotal,
  FoodTotal,
  WagesTotal,
  GrossMargin,
  GrossMarginPercent,
  FoodCostPercent,
  WageCostPercent,
  Result,
  NotInGroup
};

struct SectionRow {
  RowKind kind = RowKind::Detail;
  LineRole role = LineRole::None;
  Group group = Group::None;  // of a detail line or a group total
  std::string number;         // column A: the account number of a detail line
  std::string caption;        // column B: account name or line caption
  bool bold = false;
  // Income-kind lines: a positive variance is actual above budget; otherwise budget above actual.
  bool incomeKind = false;
  std::vector<Money> values;  // percentages hold the percentage (27.5 for 27.5%)
  // Counted in the totals but not written: a detail line, or the caption and total of a group
  // (or the line of no group) whose every line is hidden.
  bool hidden = false;
};

inline constexpr const char* kGrossMarginCaption = "Gross Margin";
inline constexpr const char* kGrossMarginPercentCaption = "Gross Margin %";
inline constexpr const char* kFoodCostCaption = "Food Cost %";
inline constexpr const char* kWageCostCaption = "Wage Cost %";
inline constexpr const char* kNetResultCaption = "Net Result";
inline constexpr const char* kConsolidatedResultCaption = "Consolidated Result";
inline constexpr const char* kNotInGroupCaption = "Not in any group";

// numerator ÷ base × 100 in double precision, stored as money; 0 when either is 0.
Money Percentage(Money numerator, Money base);

// The rows of a section, lines taken in the order given (ascending account number).
std::vector<SectionRow> BuildSection(const std::vector<SectionLine>& lines, size_t columns,
                                     bool consolidated);

}  // namespace tallis
