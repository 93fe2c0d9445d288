// unixODBC: the narrow calls, whose text is UTF-8.
#include <vector>

#include "data/odbc_calls.h"

namespace tallis {

std::optional<OdbcDiagnostic> OdbcDiagnosticRecord(SQLSMALLINT type, SQLHANDLE handle,
                                                   SQLSMALLINT record) {
  SQLCHAR sqlState[6] = {};
  SQLINTEGER native = 0;
  SQLCHAR text[1024] = {};
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(
          SQLGetDiagRec(type, handle, record, sqlState, &native, text, sizeof text, &length)))
    return std::nullopt;
  // sqlState has room for the five-character SQLSTATE plus its terminator. A longer message is cut
  // to fit text, and the truncation warning still counts as success.
  return OdbcDiagnostic{reinterpret_cast<char*>(sqlState), reinterpret_cast<char*>(text)};
}

SQLRETURN OdbcExecute(SQLHSTMT stmt, const std::string& sql) {
  // The copy gives SQLExecDirect the writable, null-terminated SQLCHAR buffer it takes.
  std::vector<SQLCHAR> text(sql.begin(), sql.end());
  text.push_back(0);
  return SQLExecDirect(stmt, text.data(), SQL_NTS);
}

OdbcColumn OdbcDescribeColumn(SQLHSTMT stmt, SQLUSMALLINT column) {
  SQLCHAR name[256] = {};
  SQLSMALLINT nameLength = 0, nullable = 0;
  SQLULEN size = 0;
  OdbcColumn result;
  SQLDescribeCol(stmt, column, name, sizeof name, &nameLength, &result.type, &size,
                 &result.decimals, &nullable);
  result.name = reinterpret_cast<char*>(name);
  return result;
}

SQLRETURN OdbcReadText(SQLHSTMT stmt, SQLUSMALLINT column, std::string& out, bool& null) {
  out.clear();
  null = false;
  char buffer[512];
  while (true) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(stmt, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
    // No data is read as the end of the value, and whatever was appended so far is kept.
    if (rc == SQL_NO_DATA) return SQL_SUCCESS;
    if (!SQL_SUCCEEDED(rc)) return rc;
    if (indicator == SQL_NULL_DATA) {
      null = true;
      return SQL_SUCCESS;
    }
    // A full piece is 511 bytes plus the terminator, and otherwise the indicator is the length
    // left. A 1200-byte value reads as 511, then 511, then 178, the last with SQL_SUCCESS.
    const size_t got =
        (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer))
            ? sizeof buffer - 1
            : static_cast<size_t>(indicator);
    out.append(buffer, got);
    if (rc == SQL_SUCCESS) return SQL_SUCCESS;
  }
}

SQLRETURN OdbcDriverConnect(SQLHDBC dbc, const std::string& connectionString) {
  std::vector<SQLCHAR> text(connectionString.begin(), connectionString.end());
  text.push_back(0);
  // The completed connection string the driver manager writes back is not used.
  SQLCHAR out[1024];
  SQLSMALLINT outLength = 0;
  return SQLDriverConnect(dbc, nullptr, text.data(), SQL_NTS, out, sizeof out, &outLength,
                          SQL_DRIVER_NOPROMPT);
}

std::optional<std::string> OdbcNextDriver(SQLHENV env, SQLUSMALLINT direction) {
  SQLCHAR description[1024];
  SQLCHAR attributes[1024];
  SQLSMALLINT dl = 0, al = 0;
  if (!SQL_SUCCEEDED(SQLDrivers(env, direction, description, sizeof description, &dl, attributes,
                                sizeof attributes, &al)))
    return std::nullopt;
  // Only the description is kept, and the attributes buffer is dropped.
  return std::string(reinterpret_cast<char*>(description));
}

}  // namespace tallis
