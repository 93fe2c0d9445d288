/*
 * Runs one statement on a connection and turns any exception into a Failure with the text the user
 * sees.
 */
#include "data/query.h"

#include "data/connection.h"

namespace tallis {

Failure FailureOfStatement(const DbError& e) {
  // The engine's own reason is dropped here; the user sees only the fixed access text.
  if (e.number == kAccessDeniedError)
    return Failure(kAccessRestrictedText, FailureKind::AccessDenied);
  return Failure(std::string(kErrorOccurredText) + e.what());
}

Result<std::unique_ptr<RecordSet>> QueryRecords(Connection* connection, const std::string& sql) {
  try {
    // A missing connection goes through the same mapping as a failed statement, giving a general
    // error with the prefix.
    if (!connection)
      throw DbError(kGeneralError, "Operation is not allowed when the object is closed.");
    return connection->execute(sql);
  } catch (const DbError& e) {
    return FailureOfStatement(e);
  } catch (const std::exception& e) {
    return Failure(std::string(kErrorOccurredText) + e.what());
  }
}

}  // namespace tallis
