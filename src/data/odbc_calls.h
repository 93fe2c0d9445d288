#pragma once
// The ODBC calls that carry text, in the program's UTF-8: the narrow calls where the driver manager
// speaks UTF-8 (unixODBC), the wide ones on Windows, whose narrow calls use the ANSI code page.
#ifdef _WIN32
#include <windows.h>  // sql.h takes Windows' own types from it
#endif
#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <string>

namespace tallis {

struct OdbcDiagnostic {
  std::string state;  // SQLSTATE
  std::string text;
};
// The diagnostic record `record` (from 1) of the handle; nothing when there is no such record.
std::optional<OdbcDiagnostic> OdbcDiagnosticRecord(SQLSMALLINT type, SQLHANDLE handle,
                                                   SQLSMALLINT record);

SQLRETURN OdbcExecute(SQLHSTMT stmt, const std::string& sql);

struct OdbcColumn {
  std::string name;
  SQLSMALLINT type = 0;
  SQLSMALLINT decimals = 0;
};
OdbcColumn OdbcDescribeColumn(SQLHSTMT stmt, SQLUSMALLINT column);

// The column's value of the current row as text, read in pieces of any length: SQL_SUCCESS (or
// SQL_NO_DATA) with `null` set for a null; an error code otherwise.
SQLRETURN OdbcReadText(SQLHSTMT stmt, SQLUSMALLINT column, std::string& out, bool& null);

SQLRETURN OdbcDriverConnect(SQLHDBC dbc, const std::string& connectionString);

// The description of the next installed driver; nothing after the last.
std::optional<std::string> OdbcNextDriver(SQLHENV env, SQLUSMALLINT direction);

}  // namespace tallis
