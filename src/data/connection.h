#pragma once
// A connection to a company file, through the built-in engine or an ODBC driver.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/record_set.h"
#include "data/row_stream.h"

namespace tallis {

// The error number the original's data layer gave for a refused statement.
inline constexpr long kAccessDeniedError = static_cast<long>(0x80040E14L);
inline constexpr long kGeneralError = static_cast<long>(0x80004005L);
// A user ID or password the company file did not accept (the data layer's "authentication
// failed").
inline constexpr long kLoginRefusedError = static_cast<long>(0x80040E4DL);

inline constexpr const char* kBuiltInDriverName = "Tallis Company File";
inline constexpr const char* kNoOneViewText =
    "The company file kept changing while the report began to read it, so the report could not "
    "read one state of it and has written nothing. Try again when the accounting program is not "
    "saving.";
inline constexpr const char* kChangedWhileReadText =
    "The company file was changed while the report read it, so its figures could mix two states "
    "of it; the report has written nothing. Try again when the accounting program is not saving.";

struct DbError : std::runtime_error {
  DbError(long number, const std::string& description)
      : std::runtime_error(description), number(number) {}
  long number;
};

// What the user is told when one state of the file could not be held: the engine's reason.
std::string NoOneViewText(const DbError& error);

// One state of the company file, held while this lives: every statement on the connection and on
// the readers it opens meanwhile sees that state, and no other.
class HeldView {
 public:
  virtual ~HeldView() = default;
};

class Connection {
 public:
  virtual ~Connection() = default;
  // Runs one statement and returns every row; throws DbError.
  virtual std::unique_ptr<RecordSet> execute(const std::string& sql) = 0;
  // Runs one statement and hands over its rows one by one; throws DbError, also part-way.
  // Engines that cannot stream fill a record set first.
  virtual void stream(const std::string& sql, const RowHandler& take);
  // A further connection to the same file for a reader on another thread; nullptr when the
  // engine offers none (ODBC).
  virtual std::unique_ptr<Connection> openReader() const { return nullptr; }
  // Holds one state of the file until the result is dropped; while a view is held, a further
  // call holds nothing more. Throws DbError (kNoOneViewText) when no one state could be had.
  // `betweenReaders` runs after this connection's view began and before a reader's did (tests
  // write to the file there). Engines that cannot hold one (ODBC) answer nullptr.
  virtual std::unique_ptr<HeldView> holdOneView(const std::function<void()>& betweenReaders = {}) {
    (void)betweenReaders;
    return nullptr;
  }
  // Called once a view's reads are done: throws DbError (kChangedWhileReadText) when what was
  // read may not be one state of the file. Engines whose locks hold the state never throw.
  virtual void confirmViewKept() {}
};

// Opens a connection for the string; the driver name picks the engine. Throws DbError with a
// description that never holds the string itself.
std::unique_ptr<Connection> Connect(const std::string& connectionString);

struct ConnectionStringPart {
  std::string key;
  std::string value;
};
// Splits "Key=value; Key={va;lue}; ..." into its parts (blanks around keys and plain values
// trimmed, braces removed, "}}" inside braces read as "}").
std::vector<ConnectionStringPart> ParseConnectionString(const std::string& text);
// The value of a key (compared without case), or "".
std::string ConnectionStringValue(const std::vector<ConnectionStringPart>& parts,
                                  const std::string& key);
// A value as written into a connection string: unchanged, or in braces with "}" doubled when it
// holds ";", "{", "}" or blanks at either end.
std::string QuoteConnectionValue(const std::string& value);

// The installed ODBC drivers' descriptions, in the driver manager's order.
std::vector<std::string> ListOdbcDrivers();

}  // namespace tallis
