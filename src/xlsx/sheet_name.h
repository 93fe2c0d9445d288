#pragma once
// The name a sheet is written under. Spreadsheet programs refuse a workbook whose sheet names break
// the format's rules, so every sheet is named through here and every reference to a sheet (charts,
// print titles, formulas) uses the name this gives.
#include <string>
#include <string_view>
#include <vector>

namespace tallis {

inline constexpr size_t kSheetNameLength = 31;  // UTF-16 units, as the format counts them

// `wanted` made a valid sheet name, unlike every name in `others` ignoring case: text XML can hold,
// none of []:*?/\, no apostrophe at either end, at most 31 characters, never the reserved
// "History"; "Sheet<number>" when nothing is left; " (2)", " (3)"... added to tell it apart.
std::string SheetName(std::string_view wanted, int number, const std::vector<std::string>& others);

}  // namespace tallis
