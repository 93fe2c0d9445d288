#include "data/row_stream.h"

#include "data/record_set.h"

namespace tallis {
namespace {

// Gives a RowView over whatever row the record set stands on; it copies nothing.
class RecordSetRow final : public RowView {
 public:
  explicit RecordSetRow(const RecordSet& records) : records_(records) {}
  bool isNull(int column) const override { return records_.isNull(column); }
  std::int64_t integer(int column) const override { return records_.asInteger(column); }
  std::optional<Money> money(int column) const override { return records_.asMoney(column); }
  std::string text(int column) const override { return records_.asText(column); }
  std::optional<Date> date(int column) const override { return records_.asDate(column); }

 private:
  const RecordSet& records_;
};

}  // namespace

// Starts at the set's current row and leaves it at eof. One view serves every call and shows
// whichever row is current, so it means something only during the handler call.
void StreamRecordSet(RecordSet& records, const RowHandler& take) {
  const RecordSetRow row(records);
  for (; !records.eof(); records.moveNext()) take(row);
}

}  // namespace tallis
