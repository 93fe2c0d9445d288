#pragma once
// Dates as dates: days since 1970 for storage, 'yyyy-mm-dd' where a query or a file wants text.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallis {

using Date = std::chrono::year_month_day;

// Dates as days since 1970-01-01 and back.
std::int64_t DaysFromDate(Date d);
Date DateFromDays(std::int64_t days);
// 'yyyy-mm-dd' (anything after the tenth character is ignored); nothing when malformed.
std::optional<Date> ParseIsoDate(std::string_view text);
std::string IsoDateText(Date d);

// The order in which the user writes a date's day and month.
enum class DateOrder { DayFirst, MonthFirst };

// dd/mm/yyyy or mm/dd/yyyy.
std::string DateText(Date d, DateOrder order);

}  // namespace tallis
