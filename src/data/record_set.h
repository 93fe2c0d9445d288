#pragma once
// A static, read-only record set: every row held compactly in memory, standing on its first row.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "platform/money.h"

namespace tallis {

enum class ValueType : std::uint8_t { Null, Integer, Text, Date, Money };

// A company file's amount written as text: "1234.5", "-12", "1,234.50", "(100)" for -100, blanks
// around it. Nothing for anything else or an amount beyond the range.
std::optional<Money> AmountFromText(std::string_view text);

class RecordSet {
 public:
  explicit RecordSet(std::vector<std::string> columnNames);

  // Filling, for the engines: one call per cell, row by row.
  void appendNull() { push(ValueType::Null, 0); }
  void appendInteger(std::int64_t v) { push(ValueType::Integer, v); }
  void appendMoney(Money v) { push(ValueType::Money, v.units()); }
  void appendDate(Date d);
  void appendText(std::string_view text);
  // Ends filling: stands on the first row.
  void finish();

  long long recordCount() const { return rows_; }
  bool eof() const { return row_ >= rows_; }
  void moveNext() {
    if (row_ < rows_) ++row_;
  }
  void close();
  // What the rows take in memory.
  size_t memoryBytes() const { return chunks_.size() * sizeof(Chunk) + text_.capacity(); }

  int columnCount() const { return static_cast<int>(names_.size()); }
  const std::string& columnName(int column) const { return names_[column]; }
  // Column index for a name, without regard to case; -1 when there is none. Resolve once.
  int field(std::string_view name) const;

  ValueType type(int column) const { return tagAt(cell(column)); }
  bool isNull(int column) const { return type(column) == ValueType::Null; }
  std::int64_t asInteger(int column) const;
  // A null is 0; nothing when the cell holds no amount (text that is not one, a date) or one
  // beyond the range Money holds. Text such as "1,234.50" and "(100)" is read as an amount.
  std::optional<Money> asMoney(int column) const;
  std::string asText(int column) const;
  std::optional<Date> asDate(int column) const;

 private:
  // Cells live in fixed-size chunks: growing never copies what is there, so a million rows
  // never need twice their size in memory.
  static constexpr size_t kChunkBits = 16;
  static constexpr size_t kChunkCells = size_t{1} << kChunkBits;
  struct Chunk {
    ValueType tags[kChunkCells];
    std::int64_t cells[kChunkCells];
  };
  void push(ValueType t, std::int64_t v) {
    if ((count_ & (kChunkCells - 1)) == 0)
      chunks_.push_back(std::make_unique_for_overwrite<Chunk>());
    Chunk& c = *chunks_.back();
    c.tags[count_ & (kChunkCells - 1)] = t;
    c.cells[count_ & (kChunkCells - 1)] = v;
    ++count_;
  }
  ValueType tagAt(size_t i) const { return chunks_[i >> kChunkBits]->tags[i & (kChunkCells - 1)]; }
  std::int64_t cellAt(size_t i) const {
    return chunks_[i >> kChunkBits]->cells[i & (kChunkCells - 1)];
  }
  size_t cell(int column) const { return row_ * names_.size() + static_cast<size_t>(column); }
  std::string_view textAt(std::int64_t offset) const;

  std::vector<std::string> names_;
  // Per cell: integer, money units, days since 1970, or the offset of a text in text_.
  std::vector<std::unique_ptr<Chunk>> chunks_;
  size_t count_ = 0;
  std::string text_;
  size_t rows_ = 0;
  size_t row_ = 0;
};

}  // namespace tallis
