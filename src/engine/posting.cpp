/*
 * Turns journal records into signed postings on report lines. PeriodCalendar finds the period
 * position of a date key. PostingOf drops zero amounts and dates that fall in no period, and turns
 * the sign for income accounts; Post then adds the posting to one slot of a line. PostingSums
 * holds the same sums away from the lines during a read. placeOf copies a line's figures into a
 * new place the first time the line is met, post and add work on places, and writeBack copies the
 * sums onto the lines at the end, replacing what is there.
 */
#include "engine/posting.h"

#include "engine/accounts.h"
#include "engine/report_lines.h"

namespace tallis {

int DateKey(int year, unsigned month, unsigned day) {
  // Year, month and day fill separate decimal digits, so keys compare in date order as plain
  // integers.
  return year * 10000 + static_cast<int>(month) * 100 + static_cast<int>(day);
}

int PeriodCalendar::positionOf(int dateKey) const {
  for (size_t p = 0; p < periods_.size(); ++p) {
    const auto& [first, last] = periods_[p];
    // A linear scan that returns the first match, so where periods overlap the earlier one wins. A
    // negative first key never matches.
    if (first >= 0 && first <= dateKey && last >= dateKey) return static_cast<int>(p);
  }
  return -1;
}

std::optional<Posting> PostingOf(const PeriodCalendar& calendar, int dateKey,
                                 const std::string& accountNumber, Money amount) {
  if (amount.isZero()) return std::nullopt;
  const int position = calendar.positionOf(dateKey);
  if (position < 0) return std::nullopt;
  // An income account's amount has its sign turned: -100 on a 4- account posts as 100.
  return Posting{position, IsIncomeAccount(accountNumber) ? -amount : amount};
}

void Post(ReportLine& line, PostingSlot slot, const Posting& posting) {
  switch (slot) {
    case PostingSlot::PeriodActual:
      line.PeriodActual[static_cast<size_t>(posting.position)] += posting.amount;
      break;
    case PostingSlot::Actual:
      line.Actual += posting.amount;
      break;
    case PostingSlot::PreviousActual:
      line.PreviousActual += posting.amount;
      break;
    case PostingSlot::PreviousPeriodActual:
      line.PreviousPeriodActual[static_cast<size_t>(posting.position)] += posting.amount;
      break;
  }
}

namespace {

// The sums a by-period slot keeps on its line.
template <typename Line>
auto& PeriodsOf(Line& line, PostingSlot slot) {
  return slot == PostingSlot::PeriodActual ? line.PeriodActual : line.PreviousPeriodActual;
}

}  // namespace

int PostingSums::placeOf(const ReportLines& lines, int index) {
  // Consolidated lines are shared by the jobs: one place each, however many jobs lead to it.
  if (static_cast<size_t>(index) >= placeByLine_.size())
    placeByLine_.resize(static_cast<size_t>(index) + 1, 0);
  // placeByLine_ holds place + 1, so its default 0 marks a line not yet met.
  int& known = placeByLine_[static_cast<size_t>(index)];
  if (known != 0) return known - 1;
  const ReportLine& line = lines.at(index);
  lines_.push_back(index);
  known = static_cast<int>(lines_.size());
  if (ByPeriod(slot_)) {
    const auto& periods = PeriodsOf(line, slot_);
    // Each of the twelve columns is seeded from the line's by-period sums, so later posts add onto
    // the line's own figures.
    for (size_t p = 0; p < columns_.size(); ++p) columns_[p].push_back(periods[p]);
  } else {
    columns_[0].push_back(slot_ == PostingSlot::Actual ? line.Actual : line.PreviousActual);
  }
  return static_cast<int>(lines_.size()) - 1;
}

int PostingSums::newPlace() {
  lines_.push_back(0);
  const size_t columns = ByPeriod(slot_) ? columns_.size() : 1;
  for (size_t p = 0; p < columns; ++p) columns_[p].emplace_back();
  return static_cast<int>(lines_.size()) - 1;
}

void PostingSums::add(int place, const PostingSums& from, int fromPlace) {
  const size_t columns = ByPeriod(slot_) ? columns_.size() : 1;
  // This object's column count is used for both sides, so `from` needs the same slot.
  for (size_t p = 0; p < columns; ++p)
    columns_[p][static_cast<size_t>(place)] += from.columns_[p][static_cast<size_t>(fromPlace)];
}

void PostingSums::writeBack(ReportLines& lines) const {
  for (size_t place = 0; place < lines_.size(); ++place) {
    ReportLine& line = lines.at(lines_[place]);
    switch (slot_) {
      case PostingSlot::PeriodActual:
      case PostingSlot::PreviousPeriodActual:
        // The sums overwrite the line's figures rather than adding to them, because each place
        // already started from those figures.
        for (size_t p = 0; p < columns_.size(); ++p) PeriodsOf(line, slot_)[p] = columns_[p][place];
        break;
      case PostingSlot::Actual:
        line.Actual = columns_[0][place];
        break;
      case PostingSlot::PreviousActual:
        line.PreviousActual = columns_[0][place];
        break;
    }
  }
}

}  // namespace tallis
