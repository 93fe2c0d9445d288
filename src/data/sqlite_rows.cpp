#include "data/sqlite_rows.h"

#include "data/record_set.h"
#include "platform/numeric_text.h"

namespace tallis {
namespace {

std::string_view TextOf(sqlite3_stmt* s, int column) {
  auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(s, column))};
}

// Values are read as the record set would hold them, without copying a byte.
class StatementRow final : public RowView {
 public:
  explicit StatementRow(sqlite3_stmt* s) : s_(s) {}
  bool isNull(int column) const override { return sqlite3_column_type(s_, column) == SQLITE_NULL; }
  std::int64_t integer(int column) const override {
    switch (sqlite3_column_type(s_, column)) {
      case SQLITE_INTEGER:
        return sqlite3_column_int64(s_, column);
      case SQLITE_FLOAT:
        if (const auto m = Money::tryFromDouble(sqlite3_column_double(s_, column)))
          return m->roundedWhole().units() / Money::kScale;
        return 0;
      case SQLITE_NULL:
        return 0;
      default: {
        const double number = LeadingNumber(TextOf(s_, column));
        // Beyond the range (or not a number at all) reads as no number, as in a record set.
        if (!(number > -9.2e18 && number < 9.2e18)) return 0;
        return static_cast<std::int64_t>(number);
      }
    }
  }
  std::optional<Money> money(int column) const override {
    switch (sqlite3_column_type(s_, column)) {
      case SQLITE_INTEGER:
        return Money::tryWhole(sqlite3_column_int64(s_, column));
      case SQLITE_FLOAT:
        return Money::tryFromDouble(sqlite3_column_double(s_, column));
      case SQLITE_NULL:
        return Money{};
      default:
        return AmountFromText(TextOf(s_, column));
    }
  }
  std::string text(int column) const override { return std::string(TextOf(s_, column)); }
  std::optional<Date> date(int column) const override {
    if (sqlite3_column_type(s_, column) != SQLITE_TEXT) return std::nullopt;
    // The engine's own form and nothing after it: the engine reads "2026-04-01 10:00" as
    // another value than the day, so such text is no date here either.
    const std::string_view text = TextOf(s_, column);
    if (text.size() != kDateLength) return std::nullopt;
    // Rows come in date order, so most repeat the date before.
    if (text != std::string_view(lastText_, kDateLength)) {
      text.copy(lastText_, kDateLength);
      lastDate_ = ParseIsoDate(text);
    }
    return lastDate_;
  }

 private:
  static constexpr size_t kDateLength = 10;  // yyyy-mm-dd
  sqlite3_stmt* s_;
  mutable char lastText_[kDateLength] = {};
  mutable std::optional<Date> lastDate_;
};

}  // namespace

int StreamStatement(sqlite3_stmt* statement, const RowHandler& take) {
  const StatementRow row(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) take(row);
  return rc;
}

sqlite3* OpenCompanyReader(const std::string& uri) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  // A brief lock by the accounting program is waited out, as on the first connection.
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* attach = nullptr;
  sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS MYOB", -1, &attach, nullptr);
  sqlite3_bind_text(attach, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
  const bool attached = sqlite3_step(attach) == SQLITE_DONE;
  sqlite3_finalize(attach);
  if (!attached ||
      sqlite3_exec(db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return nullptr;
  }
  return db;
}

}  // namespace tallis
