#include "data/record_set.h"

#include <cctype>
#include <cstdio>

#include "platform/numeric_text.h"

namespace tallis {

RecordSet::RecordSet(std::vector<std::string> columnNames) : names_(std::move(columnNames)) {}

void RecordSet::appendDate(Date d) {
  push(ValueType::Date, DaysFromDate(d));
}

void RecordSet::appendText(std::string_view text) {
  auto offset = static_cast<std::int64_t>(text_.size());
  text_.append(text);
  push(ValueType::Text, (offset << 24) | static_cast<std::int64_t>(text.size() & 0xFFFFFF));
}

void RecordSet::finish() {
  rows_ = names_.empty() ? 0 : count_ / names_.size();
  row_ = 0;
}

void RecordSet::Close() {
  names_.clear();
  chunks_.clear();
  count_ = 0;
  text_ = {};
  rows_ = row_ = 0;
}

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

std::int64_t RecordSet::asInteger(int column) const {
  std::int64_t v = cellAt(cell(column));
  switch (type(column)) {
    case ValueType::Integer:
      return v;
    case ValueType::Money:
      return Money::fromUnits(v).roundedWhole().units() / Money::kScale;
    case ValueType::Text:
      return static_cast<std::int64_t>(LeadingNumber(asText(column)));
    default:
      return 0;
  }
}

Money RecordSet::asMoney(int column) const {
  std::int64_t v = cellAt(cell(column));
  switch (type(column)) {
    case ValueType::Money:
      return Money::fromUnits(v);
    case ValueType::Integer:
      return Money::whole(v);
    case ValueType::Text:
      return Money::parse(asText(column)).value_or(Money{});
    default:
      return Money{};
  }
}

std::string RecordSet::asText(int column) const {
  std::int64_t v = cellAt(cell(column));
  switch (type(column)) {
    case ValueType::Text:
      return text_.substr(static_cast<size_t>(v >> 24), static_cast<size_t>(v & 0xFFFFFF));
    case ValueType::Integer:
      return std::to_string(v);
    case ValueType::Money:
      return Money::fromUnits(v).toString();
    case ValueType::Date:
      return IsoDateText(DateFromDays(v));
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
