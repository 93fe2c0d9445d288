#pragma once
// The one posting rule of every report: a journal record falls in a period of the calendar, and
// its amount goes onto its report line with the sign of the line's kind.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/money.h"

namespace tallis {

struct ReportLine;
class ReportLines;

// A date as the number yyyymmdd.
int DateKey(int year, unsigned month, unsigned day);

// The reported periods as date keys (yyyymmdd), first and last day, in report order.
class PeriodCalendar {
 public:
  void add(int firstKey, int lastKey) { periods_.emplace_back(firstKey, lastKey); }
  size_t size() const { return periods_.size(); }
  // The position of the first period holding the date, or -1 when none does. A period without
  // a readable first day holds nothing.
  int positionOf(int dateKey) const;

 private:
  std::vector<std::pair<int, int>> periods_;
};

// Where a posting lands on its line.
enum class PostingSlot { PeriodActual, Actual, PreviousActual, PreviousPeriodActual };
// Whether a slot keeps one sum per period position rather than one sum.
inline bool ByPeriod(PostingSlot slot) {
  return slot == PostingSlot::PeriodActual || slot == PostingSlot::PreviousPeriodActual;
}

struct Posting {
  int position = 0;  // the period's position in the calendar
  Money amount;      // signed: income accounts turned, so income shows positive
};

// Nothing for a zero amount or a date outside every period.
std::optional<Posting> PostingOf(const PeriodCalendar& calendar, int dateKey,
                                 const std::string& accountNumber, Money amount);

void Post(ReportLine& line, PostingSlot slot, const Posting& posting);

// The postings of one read of the journal, kept apart from their lines until the read ends: each
// period's sums lie side by side, so the records of one period, which come together, touch a
// small block of memory instead of a whole line each. The sums of a line's place start from the
// line's own figures, so a total goes out of range at the same record as it would on the line;
// a place of no line (a read in pieces) starts from nothing and is added to its line later.
class PostingSums {
 public:
  explicit PostingSums(PostingSlot slot) : slot_(slot) {}
  // The place of line `index` of `lines`; a line met for the first time starts from its figures.
  int placeOf(const ReportLines& lines, int index);
  // As Post onto the line of `place`; throws MoneyOverflow.
  void post(int place, const Posting& posting) {
    auto& column = columns_[ByPeriod(slot_) ? static_cast<size_t>(posting.position) : 0];
    column[static_cast<size_t>(place)] += posting.amount;
  }
  // Puts the sums back onto their lines.
  void writeBack(ReportLines& lines) const;
  // A place of no line, starting from nothing, for sums added to their line later.
  int newPlace();
  // Adds the sums of `from`'s place onto this one's; throws MoneyOverflow.
  void add(int place, const PostingSums& from, int fromPlace);
  PostingSlot slot() const { return slot_; }

 private:
  PostingSlot slot_;
  std::vector<int> lines_;                      // by place
  std::vector<int> placeByLine_;                // place + 1 by line index, 0 for a line not met
  std::array<std::vector<Money>, 12> columns_;  // by period position (one for a total), place
};

}  // namespace tallis
