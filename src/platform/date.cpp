/*
 * Converts between chrono year_month_day dates, day counts since 1970-01-01, and fixed-width text:
 * ISO yyyy-mm-dd, parsed and printed, and a slash form whose order follows DateOrder.
 */
#include "platform/date.h"

#include <cstdio>

namespace tallis {

std::int64_t DaysFromDate(Date d) {
  // sys_days counts from the Unix epoch, so 1970-01-02 gives 1 and earlier dates give negative
  // counts.
  return std::chrono::sys_days(d).time_since_epoch().count();
}

Date DateFromDays(std::int64_t days) {
  return Date(std::chrono::sys_days(std::chrono::days(days)));
}

std::optional<Date> ParseIsoDate(std::string_view t) {
  // The size test comes first, so t[4], t[7] and every digit read stay within the text.
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const int starts[3] = {0, 5, 8};
  const int lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int k = 0; k < lengths[p]; ++k) {
      char c = t[starts[p] + k];
      if (c < '0' || c > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  Date d{std::chrono::year(parts[0]), std::chrono::month(parts[1]), std::chrono::day(parts[2])};
  // ok() rejects impossible dates, so 2023-02-29 and month 00 both give nothing.
  if (!d.ok()) return std::nullopt;
  return d;
}

std::string IsoDateText(Date d) {
  char buf[16];
  // 5 March 2024 prints as 2024-03-05.
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return buf;
}

std::string DateText(Date d, DateOrder order) {
  char buf[16];
  const unsigned day = static_cast<unsigned>(d.day()), month = static_cast<unsigned>(d.month());
  const bool monthFirst = order == DateOrder::MonthFirst;
  // 5 March 2024 prints as 05/03/2024 day first and as 03/05/2024 month first.
  std::snprintf(buf, sizeof buf, "%02u/%02u/%04d", monthFirst ? month : day,
                monthFirst ? day : month, static_cast<int>(d.year()));
  return buf;
}

}  // namespace tallis
