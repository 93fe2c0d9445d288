#include "platform/date_key.h"

namespace tallis {

void DateSortKeyDMY(std::string& text) {
  const size_t lead = text.find_first_not_of(' ');
  const size_t length = lead == std::string::npos ? 0 : text.size() - lead;
  // Positions are 1-based in the rule; substr takes them 0-based.
  auto at = [&](size_t position, size_t count) { return text.substr(position - 1, count); };
  if (length == 8) {
    text = at(7, 2) + at(4, 2) + at(1, 2);
  } else if (length == 10) {
    text = at(7, 4) + at(4, 2) + at(1, 2);
  } else {
    text = "      ";
  }
}

}  // namespace tallis
