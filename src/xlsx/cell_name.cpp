/*
 * Converts between column numbers and their letters, and builds A1 cell names from row and column.
 */
#include "xlsx/cell_name.h"

#include <cctype>
#include <charconv>

namespace tallis {

int ColumnNumber(const std::string& letters) {
  if (letters.empty() || letters.size() > 3) return 0;
  int n = 0;
  for (char c : letters) {
    int u = std::toupper(static_cast<unsigned char>(c));
    if (u < 'A' || u > 'Z') return 0;
    n = n * 26 + (u - 'A' + 1);
  }
  return n;
}

// Letters come out last first and are then reversed: 28 gives 27 % 26 = 1, "B", then column 1
// gives "A", so "AB". A zero or negative column appends nothing.
void AppendColumnLetters(std::string& out, int column) {
  char letters[8];
  int n = 0;
  for (; column > 0 && n < 8; column = (column - 1) / 26)
    letters[n++] = static_cast<char>('A' + (column - 1) % 26);
  while (n > 0) out += letters[--n];
}

std::string ColumnLetters(int column) {
  std::string letters;
  AppendColumnLetters(letters, column);
  return letters;
}

void AppendCellName(std::string& out, long long row, int column) {
  AppendColumnLetters(out, column);
  char digits[24];
  // 24 characters hold any long long in decimal, sign included.
  out.append(digits, std::to_chars(digits, digits + sizeof digits, row).ptr);
}

std::string CellName(long long row, int column) {
  std::string name;
  AppendCellName(name, row, column);
  return name;
}

}  // namespace tallis
