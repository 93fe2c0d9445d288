#pragma once
// A number as a spreadsheet program shows it under a number format, for printing a workbook
// without one. Covers the formats the reports write: sections for positive;negative;zero, digit
// placeholders 0 and #, thousands separators, decimals, percent and literal text around them.
#include <string>

namespace tallis {

// `format` empty or "General": up to ten significant digits, no separators.
std::string FormatNumber(double value, const std::string& format);

}  // namespace tallis
