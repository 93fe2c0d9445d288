// Windows' driver manager: the wide calls, so that names in any language arrive whole.
#include <windows.h>

#include <vector>

#include "data/odbc_calls.h"
#include "platform/wide_text_windows.h"

namespace tallis {
namespace {

std::wstring WideText(const std::string& utf8) {
  return WideOfUtf8(utf8);
}

// On Windows, SQLWCHAR and wchar_t are both 16-bit, so the cast reads the same characters.
std::string Utf8(const SQLWCHAR* text) {
  return Utf8OfWide(reinterpret_cast<const wchar_t*>(text));
}

}  // namespace

std::optional<OdbcDiagnostic> OdbcDiagnosticRecord(SQLSMALLINT type, SQLHANDLE handle,
                                                   SQLSMALLINT record) {
  SQLWCHAR sqlState[6] = {};
  SQLINTEGER native = 0;
  SQLWCHAR text[1024] = {};
  SQLSMALLINT length = 0;
  // The wide calls count these buffer lengths in characters, not bytes, hence 1024 rather than
  // sizeof text.
  if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, record, sqlState, &native, text, 1024, &length)))
    return std::nullopt;
  return OdbcDiagnostic{Utf8(sqlState), Utf8(text)};
}

SQLRETURN OdbcExecute(SQLHSTMT stmt, const std::string& sql) {
  std::wstring text = WideText(sql);
  // text outlives the call, and data() gives the writable pointer SQLExecDirectW takes.
  return SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS);
}

OdbcColumn OdbcDescribeColumn(SQLHSTMT stmt, SQLUSMALLINT column) {
  SQLWCHAR name[256] = {};
  SQLSMALLINT nameLength = 0, nullable = 0;
  SQLULEN size = 0;
  OdbcColumn result;
  SQLDescribeColW(stmt, column, name, 256, &nameLength, &result.type, &size, &result.decimals,
                  &nullable);
  result.name = Utf8(name);
  return result;
}

SQLRETURN OdbcReadText(SQLHSTMT stmt, SQLUSMALLINT column, std::string& out, bool& null) {
  out.clear();
  null = false;
  std::wstring wide;
  wchar_t buffer[512];
  while (true) {
    SQLLEN indicator = 0;  // in bytes
    // Unlike the lengths given above, SQLGetData's buffer length and indicator are in bytes, so
    // sizeof buffer is 1024 bytes.
    const SQLRETURN rc = SQLGetData(stmt, column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
    // Breaking rather than returning keeps the pieces read so far for the conversion below.
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return rc;
    if (indicator == SQL_NULL_DATA) {
      null = true;
      return SQL_SUCCESS;
    }
    // 511 characters, with one kept for the terminator. A 1200-character value (2400 bytes) reads
    // as 511, 511, then 178.
    const size_t capacity = sizeof buffer / sizeof buffer[0] - 1;
    const size_t got =
        (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(capacity * sizeof(wchar_t)))
            ? capacity
            : static_cast<size_t>(indicator) / sizeof(wchar_t);
    wide.append(buffer, got);
    if (rc == SQL_SUCCESS) break;
  }
  // Converting once at the end keeps a surrogate pair that is split between two pieces whole.
  out = Utf8OfWide(wide);
  return SQL_SUCCESS;
}

SQLRETURN OdbcDriverConnect(SQLHDBC dbc, const std::string& connectionString) {
  std::wstring text = WideText(connectionString);
  SQLWCHAR out[1024];
  SQLSMALLINT outLength = 0;
  // The output buffer's length is again in characters.
  return SQLDriverConnectW(dbc, nullptr, reinterpret_cast<SQLWCHAR*>(text.data()), SQL_NTS, out,
                           1024, &outLength, SQL_DRIVER_NOPROMPT);
}

std::optional<std::string> OdbcNextDriver(SQLHENV env, SQLUSMALLINT direction) {
  SQLWCHAR description[1024];
  SQLWCHAR attributes[1024];
  SQLSMALLINT dl = 0, al = 0;
  // Both buffer lengths are in characters, and only the description is kept.
  if (!SQL_SUCCEEDED(SQLDriversW(env, direction, description, 1024, &dl, attributes, 1024, &al)))
    return std::nullopt;
  return Utf8(description);
}

}  // namespace tallis
