/*
 * Connects to a company file through the ODBC driver manager and turns each statement's result
 * into a RecordSet. Handle owns one ODBC handle and frees it when it goes out of scope, so
 * environment, connection and statement handles are released on every path, thrown errors
 * included. ConnectOdbc builds an environment and a connection handle and passes both into an
 * OdbcConnection, which keeps them for its lifetime. execute allocates a fresh statement handle
 * per call, reads every cell as text and converts it by the column's SQL type. Failures become
 * DbError, with a number chosen from the SQLSTATE.
 */
#include "data/odbc_engine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/odbc_calls.h"

namespace tallis {
namespace {

// Move-only owner of one ODBC handle; a handle of SQL_NULL_HANDLE means allocation failed, and
// callers must check it before use.
struct Handle {
  Handle() = default;
  Handle(SQLSMALLINT type, SQLHANDLE parent) : type(type) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle))) handle = SQL_NULL_HANDLE;
  }
  // The moved-from object is left null so that only one destructor frees the handle.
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
    const auto diagnostic = OdbcDiagnosticRecord(type, handle, record);
    if (!diagnostic) break;
    const std::string& s = diagnostic->state;
    std::string description = s + ": " + diagnostic->text;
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

// The ODBC 3 version must be set on the environment before any connection handle is allocated from
// it.
Handle NewEnvironment() {
  Handle env(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  if (env.handle == SQL_NULL_HANDLE) throw DbError(kGeneralError, "ODBC is not available");
  SQLSetEnvAttr(env.handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  return env;
}

enum class Kind { Integer, Text, Date, Money };

// NUMERIC(10,0) maps to Integer and NUMERIC(10,2) to Money; floating types are also read as Money,
// and every type not listed is read as Text.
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
  // env_ is declared before dbc_, so dbc_ is freed first when the object is destroyed, and the
  // connection handle never outlives its environment.
  OdbcConnection(Handle env, Handle dbc) : env_(std::move(env)), dbc_(std::move(dbc)) {}
  // Runs before the members are destroyed, so the connection is closed before its handle is freed.
  ~OdbcConnection() override { SQLDisconnect(dbc_.handle); }
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  std::unique_ptr<RecordSet> execute(const std::string& sql) override {
    Handle stmt(SQL_HANDLE_STMT, dbc_.handle);
    if (stmt.handle == SQL_NULL_HANDLE)
      throw DbError(kGeneralError, Diagnostic(SQL_HANDLE_DBC, dbc_.handle));
    // SQL_NO_DATA is accepted here, because a statement can succeed without touching any row.
    SQLRETURN rc = OdbcExecute(stmt.handle, sql);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) Throw(stmt);

    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt.handle, &columns);
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    // ODBC numbers columns from 1, so kinds[c - 1] later holds column c's conversion.
    for (SQLSMALLINT c = 1; c <= columns; ++c) {
      OdbcColumn column = OdbcDescribeColumn(stmt.handle, static_cast<SQLUSMALLINT>(c));
      names.push_back(std::move(column.name));
      kinds.push_back(KindOf(column.type, column.decimals));
    }
    auto records = std::make_unique<RecordSet>(names);
    // A statement with no result columns gives an empty, finished set, and nothing is fetched.
    if (columns == 0) {
      records->finish();
      return records;
    }
    std::string value;
    // Cells are appended row by row in column order, matching RecordSet's row-major layout.
    while (true) {
      rc = SQLFetch(stmt.handle);
      if (rc == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(rc)) Throw(stmt);
      for (SQLSMALLINT c = 1; c <= columns; ++c) {
        // A null cell becomes a null value and is never converted.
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
    bool null = false;
    // A failed read throws through Throw with the statement's diagnostics, which ends the whole
    // execute.
    if (!SQL_SUCCEEDED(OdbcReadText(stmt.handle, static_cast<SQLUSMALLINT>(column), out, null)))
      Throw(stmt);
    return !null;
  }

  // A value its kind can't parse is kept as text and never dropped or turned into null.
  static void Append(RecordSet& records, Kind kind, const std::string& value) {
    switch (kind) {
      case Kind::Integer: {
        char* end = nullptr;
        errno = 0;
        // strtoll skips leading blanks, so " 5" still counts as an integer.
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

// On any throw, dbc and env are freed by their destructors, dbc first because it was declared
// later.
std::unique_ptr<Connection> ConnectOdbc(const std::string& connectionString) {
  Handle env = NewEnvironment();
  Handle dbc(SQL_HANDLE_DBC, env.handle);
  if (dbc.handle == SQL_NULL_HANDLE)
    throw DbError(kGeneralError, Diagnostic(SQL_HANDLE_ENV, env.handle));
  SQLRETURN rc = OdbcDriverConnect(dbc.handle, connectionString);
  if (!SQL_SUCCEEDED(rc)) {
    std::string state;
    std::string description = Diagnostic(SQL_HANDLE_DBC, dbc.handle, &state);
    // 28000: the driver refused the user ID or password.
    throw DbError(state == "28000" ? kLoginRefusedError : kGeneralError, description);
  }
  return std::make_unique<OdbcConnection>(std::move(env), std::move(dbc));
}

// Returns every driver description, or an empty list when no ODBC environment can be made, because
// the DbError from NewEnvironment is swallowed.
std::vector<std::string> ListOdbcDrivers() {
  std::vector<std::string> drivers;
  try {
    Handle env = NewEnvironment();
    // The first call must ask for SQL_FETCH_FIRST; every later call continues with SQL_FETCH_NEXT.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (auto description = OdbcNextDriver(env.handle, direction)) {
      drivers.push_back(std::move(*description));
      direction = SQL_FETCH_NEXT;
    }
  } catch (const DbError&) {
  }
  return drivers;
}

}  // namespace tallis
