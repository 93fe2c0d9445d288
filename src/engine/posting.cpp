#include "engine/posting.h"

#include "engine/accounts.h"
#include "engine/report_lines.h"

namespace tallis {

int DateKey(int year, unsigned month, unsigned day) {
  return year * 10000 + static_cast<int>(month) * 100 + static_cast<int>(day);
}

int PeriodCalendar::positionOf(int dateKey) const {
  for (size_t p = 0; p < periods_.size(); ++p) {
    const auto& [first, last] = periods_[p];
    if (first >= 0 && first <= dateKey && last >= dateKey) return static_cast<int>(p);
  }
  return -1;
}

std::optional<Posting> PostingOf(const PeriodCalendar& calendar, int dateKey,
                                 const std::string& accountNumber, Money amount) {
  if (amount.isZero()) return std::nullopt;
  const int position = calendar.positionOf(dateKey);
  if (position < 0) return std::nullopt;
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
  }
}

}  // namespace tallis
