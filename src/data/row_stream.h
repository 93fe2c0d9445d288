#pragma once
// Rows of a query handed over one at a time, read where the engine holds them: a long read never
// needs a record set of every row.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/date.h"
#include "platform/money.h"

namespace tallis {

class RecordSet;

// The current row of a streamed query. Valid only inside the handler it is passed to.
class RowView {
 public:
  virtual bool isNull(int column) const = 0;
  // 0 for a null or a value that is no number.
  virtual std::int64_t integer(int column) const = 0;
  // Zero for a null; nothing for a value that is no amount the reports can hold.
  virtual std::optional<Money> money(int column) const = 0;
  // Nothing for a null or a value that is no 'yyyy-mm-dd' date.
  virtual std::optional<Date> date(int column) const = 0;
  // The value as text, for messages.
  virtual std::string text(int column) const = 0;

 protected:
  ~RowView() = default;
};

using RowHandler = std::function<void(const RowView&)>;

// Hands over the rows of a record set from where it stands, for engines that can only fill one.
void StreamRecordSet(RecordSet& records, const RowHandler& take);

}  // namespace tallis
