#pragma once
// Cells and columns by their A1 names: "C" for column 3, "C5" for row 5 of it.
#include <string>

namespace tallis {

// 1 for "A", 27 for "AA"; 0 when the text is no column name.
int ColumnNumber(const std::string& letters);
// "C" for 3, "AA" for 27: appended to `out`, or as a text of its own.
void AppendColumnLetters(std::string& out, int column);
std::string ColumnLetters(int column);

// "C5" for row 5, column 3: appended to `out`, or as a text of its own.
void AppendCellName(std::string& out, long long row, int column);
std::string CellName(long long row, int column);

}  // namespace tallis
