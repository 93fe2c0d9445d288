/*
 * Today's date in the computer's local time zone, taken from localtime_s.
 */
#include <chrono>
#include <ctime>

#include "platform/local_time.h"

namespace tallis {

Date LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  return std::chrono::year{local.tm_year + 1900} /
         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
         std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

}  // namespace tallis
