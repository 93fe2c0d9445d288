#pragma once
// The one posting rule of every report: a journal record falls in a period of the calendar, and
// its amount goes onto its report line with the sign of the line's kind.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/money.h"

namespace tallis {

struct ReportLine;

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
enum class PostingSlot { PeriodActual, Actual, PreviousActual };

struct Posting {
  int position = 0;  // the period's position in the calendar
  Money amount;      // signed: income accounts turned, so income shows positive
};

// Nothing for a zero amount or a date outside every period.
std::optional<Posting> PostingOf(const PeriodCalendar& calendar, int dateKey,
                                 const std::string& accountNumber, Money amount);

void Post(ReportLine& line, PostingSlot slot, const Posting& posting);

}  // namespace tallis
