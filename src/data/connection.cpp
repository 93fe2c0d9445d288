/*
 * Supplies the default row streaming, the choice of engine for a connection string, and the text
 * shown when a held view fails.
 */
#include "data/connection.h"

#include "data/embedded_engine.h"
#include "data/odbc_engine.h"
#include "data/query.h"

namespace tallis {

// This default fills a whole record set before handing over any row.
void Connection::stream(const std::string& sql, const RowHandler& take) {
  auto records = execute(sql);
  StreamRecordSet(*records, take);
}

std::unique_ptr<Connection> Connect(const std::string& connectionString) {
  auto parts = ParseConnectionString(connectionString);
  // The driver name is compared exactly, with case; any other driver goes to ODBC with the
  // unparsed string.
  if (ConnectionStringValue(parts, "Driver") == kBuiltInDriverName) return ConnectEmbedded(parts);
  return ConnectOdbc(connectionString);
}

std::string NoOneViewText(const DbError& error) {
  const std::string why = error.what();
  // The two view messages are shown on their own, while any other reason is prefixed with
  // kErrorOccurredText.
  return why == kNoOneViewText || why == kChangedWhileReadText ? why : kErrorOccurredText + why;
}

}  // namespace tallis
