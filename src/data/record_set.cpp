/*
 * Holds a query's rows in memory as one tag and one 64-bit value per cell, in row-major order,
 * with text kept in a single shared buffer. Engines append cells row by row and then call finish.
 * Readers move through the rows and convert each cell to the type they ask for.
 */
#include "data/record_set.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/numeric_text.h"

namespace tallis {

RecordSet::RecordSet(std::vector<std::string> columnNames) : names_(std::move(columnNames)) {}

void RecordSet::appendDate(Date d) {
  // Stored as a day count, so asDate and asText can rebuild the date.
  push(ValueType::Date, DaysFromDate(d));
}

void RecordSet::appendText(std::string_view text) {
  // The cell holds the offset; the text area holds the length (7 bits a byte, low bits first,
  // so any length fits) followed by the bytes.
  push(ValueType::Text, static_cast<std::int64_t>(text_.size()));
  // A length of 5 is one byte, 0x05. A length of 300 gives 300 & 0x7F = 44 with a continuation bit
  // (0xAC), then 300 >> 7 = 2 (0x02).
  std::uint64_t length = text.size();
  do {
    const auto low = static_cast<unsigned char>(length & 0x7F);
    length >>= 7;
    text_ += static_cast<char>(length ? low | 0x80 : low);
  } while (length);
  text_.append(text);
}

// offset points at the length prefix. Reading 0xAC, 0x02 gives 44 | 2 << 7 = 300, then the view
// covers the 300 bytes that follow.
std::string_view RecordSet::textAt(std::int64_t offset) const {
  auto at = static_cast<size_t>(offset);
  std::uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(text_[at++]);
    length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) break;
  }
  return std::string_view(text_).substr(at, static_cast<size_t>(length));
}

// A company file's amount written as text: "1234.5", "-12", "1,234.50" (a comma only before a
// group of exactly three digits), "(100)" for -100, blanks around it. Nothing for anything else
// or an amount beyond the range.
std::optional<Money> AmountFromText(std::string_view text) {
  auto trim = [](std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
  };
  text = trim(text);
  bool bracketed = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    bracketed = true;
    text = trim(text.substr(1, text.size() - 2));
    // A sign inside the brackets, as in "(-5)", is rejected.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  std::string plain;
  // point is the index of '.', or the size when there is none; commas are only checked before it.
  const size_t point = std::min(text.find('.'), text.size());
  const size_t firstDigit = text.find_first_of("0123456789");
  size_t digitsSinceComma = 0;
  bool sawComma = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') {
      // Only between digits of the whole part, each group after it exactly three digits long.
      if (i >= point || firstDigit == std::string_view::npos || i < firstDigit ||
          (sawComma && digitsSinceComma != 3) || (!sawComma && digitsSinceComma > 3) ||
          digitsSinceComma == 0)
        return std::nullopt;
      sawComma = true;
      digitsSinceComma = 0;
      continue;
    }
    if (c >= '0' && c <= '9' && i < point) ++digitsSinceComma;
    plain += c;
  }
  // The last group must also be three digits: "12,34" fails here, while "1,234.50" counts 234 and
  // passes. "1234,567" already failed at the comma, after four digits.
  if (sawComma && digitsSinceComma != 3) return std::nullopt;
  auto amount = Money::parse(plain);
  if (!amount) return std::nullopt;
  return bracketed ? -*amount : *amount;
}

// With 3 columns and 12 cells this gives 4 rows; with no columns it gives 0 rows.
void RecordSet::finish() {
  rows_ = names_.empty() ? 0 : count_ / names_.size();
  row_ = 0;
}

void RecordSet::close() {
  names_.clear();
  chunks_.clear();
  count_ = 0;
  text_ = {};
  rows_ = row_ = 0;
}

// Matching ignores ASCII case, and the first match wins.
int RecordSet::field(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    const auto& n = names_[i];
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < n.size() && same; ++k) {
      same = std::tolower(static_cast<unsigned char>(n[k])) ==
             std::tolower(static_cast<unsigned char>(name[k]));
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

// All readers use the current row, so they hold only while eof() is false.
std::int64_t RecordSet::asInteger(int column) const {
  std::int64_t v = cellAt(cell(column));
  switch (type(column)) {
    case ValueType::Integer:
      return v;
    case ValueType::Money:
      // Rounded to whole units first, then scaled down to a plain integer.
      return Money::fromUnits(v).roundedWhole().units() / Money::kScale;
    case ValueType::Text: {
      const double number = LeadingNumber(asText(column));
      // Beyond the range (or not a number at all) reads as no number, never as garbage.
      if (!(number > -9.2e18 && number < 9.2e18)) return 0;
      return static_cast<std::int64_t>(number);
    }
    // A null or a date reads as 0.
    default:
      return 0;
  }
}

std::optional<Money> RecordSet::asMoney(int column) const {
  std::int64_t v = cellAt(cell(column));
  switch (type(column)) {
    case ValueType::Null:
      return Money{};
    case ValueType::Money:
      return Money::fromUnits(v);
    case ValueType::Integer:
      // tryWhole may give nothing when the integer is too large for Money.
      return Money::tryWhole(v);
    case ValueType::Text:
      return AmountFromText(textAt(v));
    default:
      return std::nullopt;
  }
}

std::string RecordSet::asText(int column) const {
  std::int64_t v = cellAt(cell(column));
  switch (type(column)) {
    case ValueType::Text:
      return std::string(textAt(v));
    case ValueType::Integer:
      return std::to_string(v);
    case ValueType::Money:
      return Money::fromUnits(v).toString();
    case ValueType::Date:
      return IsoDateText(DateFromDays(v));
    // A null reads as empty text.
    default:
      return {};
  }
}

std::optional<Date> RecordSet::asDate(int column) const {
  switch (type(column)) {
    case ValueType::Date:
      return DateFromDays(cellAt(cell(column)));
    case ValueType::Text:
      return ParseIsoDate(asText(column));
    default:
      return std::nullopt;
  }
}

}  // namespace tallis
