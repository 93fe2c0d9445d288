#include "data/odbc_engine.h"

#include <sql.h>
#include <sqlext.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tallis {
namespace {

struct Handle {
  Handle() = default;
  Handle(SQLSMALLINT type, SQLHANDLE parent) : type(type) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle))) handle = SQL_NULL_HANDLE;
  }
  Handle(Handle&& other) noexcept : type(other.type), handle(other.handle) {
    other.handle = SQL_NULL_HANDLE;
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle& operator=(Handle&&) = delete;
  ~Handle() {
    if (handle != SQL_NULL_HANDLE) SQLFreeHandle(type, handle);
  }
  SQLSMALLINT type = 0;
  SQLHANDLE handle = SQL_NULL_HANDLE;
};

// "SQLSTATE: message" of the first error record; warnings (class 01) only when there is no error.
std::string Diagnostic(SQLSMALLINT type, SQLHANDLE handle, std::string* state = nullptr) {
  std::string first;
  std::string firstState;
  for (SQLSMALLINT record = 1; handle != SQL_NULL_HANDLE; ++record) {
    SQLCHAR sqlState[6] = {};
    SQLINTEGER native = 0;
    SQLCHAR text[1024] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(
            SQLGetDiagRec(type, handle, record, sqlState, &native, text, sizeof text, &length)))
      break;
    std::string s(reinterpret_cast<char*>(sqlState));
    std::string description = s + ": " + reinterpret_cast<char*>(text);
    if (s.rfind("01", 0) != 0) {
      if (state) *state = s;
      return description;
    }
    if (first.empty()) {
      first = description;
      firstState = s;
    }
  }
  if (first.empty()) return "the ODBC driver manager gave no description";
  if (state) *state = firstState;
  return first;
}

Handle NewEnvironment() {
  Handle env(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  if (env.handle == SQL_NULL_HANDLE) throw DbError(kGeneralError, "ODBC is not available");
  SQLSetEnvAttr(env.handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  return env;
}

enum class Kind { Integer, Text, Date, Money };

Kind KindOf(SQLSMALLINT sqlType, SQLSMALLINT scale) {
  switch (sqlType) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_BIT:
      return Kind::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return scale == 0 ? Kind::Integer : Kind::Money;
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
      return Kind::Money;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
      return Kind::Date;
    default:
      return Kind::Text;
  }
}

class OdbcConnection : public Connection {
 public:
  OdbcConnection(Handle env, Handle dbc) : env_(std::move(env)), dbc_(std::move(dbc)) {}
  ~OdbcConnection() override { SQLDisconnect(dbc_.handle); }
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  std::unique_ptr<RecordSet> execute(const std::string& sql) override {
    Handle stmt(SQL_HANDLE_STMT, dbc_.handle);
    if (stmt.handle == SQL_NULL_HANDLE)
      throw DbError(kGeneralError, Diagnostic(SQL_HANDLE_DBC, dbc_.handle));
    std::vector<SQLCHAR> text(sql.begin(), sql.end());
    text.push_back(0);
    SQLRETURN rc = SQLExecDirect(stmt.handle, text.data(), SQL_NTS);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) Throw(stmt);

    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt.handle, &columns);
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
      SQLCHAR name[256] = {};
      SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
      SQLULEN size = 0;
      SQLDescribeCol(stmt.handle, static_cast<SQLUSMALLINT>(c), name, sizeof name, &nameLength,
                     &type, &size, &decimals, &nullable);
      names.emplace_back(reinterpret_cast<char*>(name));
      kinds.push_back(KindOf(type, decimals));
    }
    auto records = std::make_unique<RecordSet>(names);
    if (columns == 0) {
      records->finish();
      return records;
    }
    std::string value;
    while (true) {
      rc = SQLFetch(stmt.handle);
      if (rc == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(rc)) Throw(stmt);
      for (SQLSMALLINT c = 1; c <= columns; ++c) {
        if (!ReadText(stmt, c, value)) {
          records->appendNull();
          continue;
        }
        Append(*records, kinds[static_cast<size_t>(c - 1)], value);
      }
    }
    records->finish();
    return records;
  }

 private:
  [[noreturn]] static void Throw(const Handle& stmt) {
    std::string state;
    std::string description = Diagnostic(SQL_HANDLE_STMT, stmt.handle, &state);
    // Syntax errors and privilege violations are the class the original reported as &H80040E14.
    long number = state.rfind("42", 0) == 0 ? kAccessDeniedError : kGeneralError;
    throw DbError(number, description);
  }

  // False for a null; the value arrives as text in pieces of any length.
  static bool ReadText(const Handle& stmt, SQLSMALLINT column, std::string& out) {
    out.clear();
    char buffer[512];
    while (true) {
      SQLLEN indicator = 0;
      SQLRETURN rc = SQLGetData(stmt.handle, static_cast<SQLUSMALLINT>(column), SQL_C_CHAR, buffer,
                                sizeof buffer, &indicator);
      if (rc == SQL_NO_DATA) return true;
      if (!SQL_SUCCEEDED(rc)) Throw(stmt);
      if (indicator == SQL_NULL_DATA) return false;
      size_t got = (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof buffer))
                       ? sizeof buffer - 1
                       : static_cast<size_t>(indicator);
      out.append(buffer, got);
      if (rc == SQL_SUCCESS) return true;
    }
  }

  static void Append(RecordSet& records, Kind kind, const std::string& value) {
    switch (kind) {
      case Kind::Integer: {
        char* end = nullptr;
        errno = 0;
        long long v = std::strtoll(value.c_str(), &end, 10);
        // Out of range stays text, never the clamped extreme.
        if (end && *end == 0 && !value.empty() && errno != ERANGE) {
          records.appendInteger(v);
          return;
        }
        break;
      }
      case Kind::Money:
        if (auto m = Money::parse(value)) {
          records.appendMoney(*m);
          return;
        }
        break;
      case Kind::Date:
        if (auto d = ParseIsoDate(value)) {
          records.appendDate(*d);
          return;
        }
        break;
      case Kind::Text:
        break;
    }
    records.appendText(value);
  }

  Handle env_;
  Handle dbc_;
};

}  // namespace

std::unique_ptr<Connection> ConnectOdbc(const std::string& connectionString) {
  Handle env = NewEnvironment();
  Handle dbc(SQL_HANDLE_DBC, env.handle);
  if (dbc.handle == SQL_NULL_HANDLE)
    throw DbError(kGeneralError, Diagnostic(SQL_HANDLE_ENV, env.handle));
  std::vector<SQLCHAR> text(connectionString.begin(), connectionString.end());
  text.push_back(0);
  SQLCHAR out[1024];
  SQLSMALLINT outLength = 0;
  SQLRETURN rc = SQLDriverConnect(dbc.handle, nullptr, text.data(), SQL_NTS, out, sizeof out,
                                  &outLength, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) throw DbError(kGeneralError, Diagnostic(SQL_HANDLE_DBC, dbc.handle));
  return std::make_unique<OdbcConnection>(std::move(env), std::move(dbc));
}

std::vector<std::string> ListOdbcDrivers() {
  std::vector<std::string> drivers;
  try {
    Handle env = NewEnvironment();
    SQLCHAR description[1024];
    SQLCHAR attributes[1024];
    SQLSMALLINT dl = 0, al = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDrivers(env.handle, direction, description, sizeof description, &dl,
                                    attributes, sizeof attributes, &al))) {
      drivers.emplace_back(reinterpret_cast<char*>(description));
      direction = SQL_FETCH_NEXT;
    }
  } catch (const DbError&) {
  }
  return drivers;
}

}  // namespace tallis
