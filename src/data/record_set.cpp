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

std::int64_t DaysFromDate(Date d) {
  return std::chrono::sys_days(d).time_since_epoch().count();
}

Date DateFromDays(std::int64_t days) {
  return Date(std::chrono::sys_days(std::chrono::days(days)));
}

std::optional<Date> ParseIsoDate(std::string_view t) {
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const int starts[3] = {0, 5, 8};
  const int lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int k = 0; k < lengths[p]; ++k) {
      char c = t[starts[p] + k];
      if (c < '0' || c > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  Date d{std::chrono::year(parts[0]), std::chrono::month(parts[1]), std::chrono::day(parts[2])};
  if (!d.ok()) return std::nullopt;
  return d;
}

std::string IsoDateText(Date d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return buf;
}

}  // namespace tallis
