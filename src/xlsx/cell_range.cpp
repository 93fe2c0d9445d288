#include "xlsx/cell_range.h"

#include <algorithm>
#include <cctype>

#include "xlsx/cell_name.h"

namespace tallis {
namespace {

bool AllDigits(std::string_view text) {
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A name a formula may hold bare: letters, digits, underscores and dots, not starting with a digit
// or a dot, and not readable as a cell ("AB12") or as a row or column in R1C1 form ("R", "C3",
// "R1C1").
bool PlainSheetName(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '.')
    return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  size_t letters = 0;
  while (letters < name.size() && std::isalpha(static_cast<unsigned char>(name[letters])))
    ++letters;
  if (letters <= 3 && letters < name.size() && AllDigits(name.substr(letters))) return false;
  auto upper = [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  };
  std::string_view rest = name;
  if (upper(rest[0]) == 'R') {
    rest.remove_prefix(1);
    const size_t digits = std::min(rest.find_first_not_of("0123456789"), rest.size());
    rest.remove_prefix(digits);
    if (rest.empty()) return false;  // "R", "R12"
  }
  if (upper(rest[0]) == 'C' && AllDigits(rest.substr(1))) return false;  // "C", "C3", "R1C1"
  return true;
}

// "$C$5"
void AppendFixedCell(std::string& out, long long row, int column) {
  out += '$';
  AppendColumnLetters(out, column);
  out += '$';
  out += std::to_string(row);
}

}  // namespace

std::string SheetReference(std::string_view name, SheetQuotes quotes) {
  if (quotes == SheetQuotes::WhenNeeded && PlainSheetName(name)) return std::string(name) + "!";
  std::string quoted = "'";
  for (char c : name) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'!";
}

std::string RangeFormula(const CellRange& range, std::string_view sheetName, SheetQuotes quotes) {
  std::string out = "=" + SheetReference(sheetName, quotes);
  AppendFixedCell(out, range.firstRow, range.firstColumn);
  out += ':';
  AppendFixedCell(out, range.lastRow, range.lastColumn);
  return out;
}

}  // namespace tallis
