/*
 * Builds the rows of one section from its lines, taken in account order. A Builder walks the lines
 * once. Each change of group closes the previous group with a total row, adding that total to the
 * running result or taking it away, and opens a caption for the new group. The gross margin is a
 * snapshot of the result taken when the first group outside trading begins. finish closes the last
 * group and appends the percentages and the result, then a reconciliation row if some line had no
 * group.
 */
#include "engine/section.h"

#include <array>

namespace tallis {

Money Percentage(Money numerator, Money base) {
  if (numerator.isZero() || base.isZero()) return Money{};
  // Example: a numerator of 30 on a base of 120 gives 25.
  return Money::fromDouble(numerator.toDouble() / base.toDouble() * 100.0);
}

namespace {

// The groups whose totals come before the gross margin.
bool IsTrading(Group g) {
  return g == Group::Income || g == Group::Food || g == Group::Wages || g == Group::OtherCOS;
}

// Totals of these groups add to the result; every other group's total is subtracted.
bool IsIncomeGroup(Group g) {
  return g == Group::Income || g == Group::OtherIncome;
}

class Builder {
 public:
  Builder(size_t columns, bool consolidated) : columns_(columns), consolidated_(consolidated) {
    // totals_ has one vector per Group value, indexed by the enum's integer value, so only values
    // 0..7 fit.
    for (auto& t : totals_) t.assign(columns, Money{});
    result_.assign(columns, Money{});
    grossMargin_.assign(columns, Money{});
    ungrouped_.assign(columns, Money{});
  }

  void add(const SectionLine& line) {
    // A group begins on the first line or on any change of group. Lines must therefore arrive
    // grouped: a group met again after another would get a second caption and a second total.
    if (first_ || line.group != current_) {
      if (!first_) closeGroup();
      // The trading part closes before the first group below it, even when the section has no
      // trading line at all: the gross margin is then 0, not the whole result.
      if (!grossMarginWritten_ && line.group != Group::None && !IsTrading(line.group))
        writeGrossMargin();
      if (line.group != Group::None) {
        SectionRow caption;
        caption.kind = RowKind::Caption;
        caption.caption = NamesOf(line.group).caption;
        caption.bold = true;
        // Remembered so that closeGroup can hide the caption when every line of the group turns
        // out hidden.
        groupCaption_ = rows_.size();
        rows_.push_back(caption);
      }
      current_ = line.group;
      first_ = false;
      groupShown_ = false;
    }
    groupShown_ = groupShown_ || !line.hidden;
    SectionRow row;
    row.kind = RowKind::Detail;
    row.group = line.group;
    row.number = line.accountNumber;
    row.caption = line.accountName;
    row.incomeKind = IsIncomeAccount(line.accountNumber);
    row.values = line.values;
    // Short value vectors are padded with zeros and long ones cut to the column count, so every
    // total can index every column.
    row.values.resize(columns_);
    row.hidden = line.hidden;
    rows_.push_back(row);
    if (line.group != Group::None) {
      auto& total = totals_[static_cast<size_t>(line.group)];
      for (size_t c = 0; c < columns_; ++c) total[c] += row.values[c];
    } else {
      // Left out of the totals, but not out of the profit: income adds, costs take away.
      hasUngrouped_ = true;
      ungroupedShown_ = ungroupedShown_ || !line.hidden;
      for (size_t c = 0; c < columns_; ++c)
        ungrouped_[c] += row.incomeKind ? row.values[c] : -row.values[c];
    }
  }

  std::vector<SectionRow> finish() {
    // With no lines there are no rows at all, so ComputeSections drops the section.
    if (first_) return {};
    closeGroup();
    // A section with only trading groups, or none, writes its gross margin here, equal to the
    // whole result.
    if (!grossMarginWritten_) writeGrossMargin();
    const auto& income = totals_[static_cast<size_t>(Group::Income)];
    const auto& food = totals_[static_cast<size_t>(Group::Food)];
    const auto& wages = totals_[static_cast<size_t>(Group::Wages)];
    auto percent = [&](const char* caption, const std::vector<Money>& numerator, bool incomeKind,
                       LineRole role) {
      SectionRow row;
      row.kind = RowKind::Percent;
      row.role = role;
      row.caption = caption;
      row.bold = true;
      row.incomeKind = incomeKind;
      for (size_t c = 0; c < columns_; ++c)
        row.values.push_back(Percentage(numerator[c], income[c]));
      rows_.push_back(row);
    };
    percent(kGrossMarginPercentCaption, grossMargin_, true, LineRole::GrossMarginPercent);
    percent(kFoodCostCaption, food, false, LineRole::FoodCostPercent);
    percent(kWageCostCaption, wages, false, LineRole::WageCostPercent);
    SectionRow result;
    result.kind = RowKind::Derived;
    result.role = LineRole::Result;
    result.caption = consolidated_ ? kConsolidatedResultCaption : kNetResultCaption;
    result.bold = true;
    result.incomeKind = true;
    result.values = result_;
    rows_.push_back(result);
    if (hasUngrouped_) {
      SectionRow other;
      other.hidden = !ungroupedShown_;
      other.kind = RowKind::Reconciliation;
      other.role = LineRole::NotInGroup;
      other.caption = kNotInGroupCaption;
      other.incomeKind = true;  // an effect on profit: above budget is favourable
      other.values = ungrouped_;
      rows_.push_back(other);
    }
    return std::move(rows_);
  }

 private:
  void closeGroup() {
    // Lines in no group have no caption or total and stay out of result_; their effect is only in
    // ungrouped_.
    if (current_ == Group::None) return;
    const auto& total = totals_[static_cast<size_t>(current_)];
    // Example: Income 500 closed and then Food 200 closed leaves a result of 300.
    for (size_t c = 0; c < columns_; ++c) {
      if (IsIncomeGroup(current_))
        result_[c] += total[c];
      else
        result_[c] -= total[c];
    }
    SectionRow row;
    row.kind = RowKind::Total;
    row.group = current_;
    row.role = current_ == Group::Income  ? LineRole::IncomeTotal
               : current_ == Group::Food  ? LineRole::FoodTotal
               : current_ == Group::Wages ? LineRole::WagesTotal
                                          : LineRole::None;
    row.caption = NamesOf(current_).total;
    row.bold = true;
    row.incomeKind = IsIncomeGroup(current_);
    row.values = total;
    // A group of hidden lines only still counts in the totals, but shows no caption and no
    // total of zeros.
    row.hidden = !groupShown_;
    // The caption hides together with the total when every line of the group was hidden.
    rows_[groupCaption_].hidden = !groupShown_;
    rows_.push_back(row);
  }

  void writeGrossMargin() {
    // The margin is the result so far: the income total less the trading costs closed before this
    // point.
    grossMargin_ = result_;
    SectionRow row;
    row.kind = RowKind::Derived;
    row.role = LineRole::GrossMargin;
    row.caption = kGrossMarginCaption;
    row.bold = true;
    row.incomeKind = true;
    row.values = grossMargin_;
    rows_.push_back(row);
    grossMarginWritten_ = true;
  }

  size_t columns_;
  bool consolidated_;
  std::array<std::vector<Money>, 8> totals_;
  std::vector<Money> result_, grossMargin_, ungrouped_;
  bool hasUngrouped_ = false;
  bool ungroupedShown_ = false;  // some line in no group has a row of its own
  size_t groupCaption_ = 0;      // the row of the current group's caption
  bool groupShown_ = false;      // some line of the current group has a row of its own
  std::vector<SectionRow> rows_;
  Group current_ = Group::None;
  bool first_ = true;
  bool grossMarginWritten_ = false;
};

}  // namespace

std::vector<SectionRow> BuildSection(const std::vector<SectionLine>& lines, size_t columns,
                                     bool consolidated) {
  Builder builder(columns, consolidated);
  for (const auto& line : lines) builder.add(line);
  return builder.finish();
}

}  // namespace tallis
