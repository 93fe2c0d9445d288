#pragma once
// Sort keys for day-first date texts: "05/03/2024" becomes "20240305".
#include <string>

namespace tallis {

// Replaces the date text by its key: yyyymmdd for 10 characters, yymmdd for 8, else six blanks.
// The length is taken without leading blanks; the characters are taken as they stand.
void DateSortKeyDMY(std::string& text);

}  // namespace tallis
