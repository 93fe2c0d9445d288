#include "data/embedded_engine.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "data/sqlite_rows.h"
#include "platform/files.h"
#include "platform/text_codec.h"

namespace tallis {
namespace {

constexpr const char* kPrefix = "[Tallis Company File] ";

struct SqliteCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, SqliteCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

[[noreturn]] void Fail(const std::string& what, long number = kGeneralError) {
  throw DbError(number, kPrefix + what);
}

// A file another program holds locked, or one that is damaged (named when `file` is given), is
// told as what it is; anything else with `otherwise` (nothing when empty).
void FailForFileState(sqlite3* db, int rc, const std::string& otherwise,
                      const std::string& file = {}) {
  const std::string detail = " (" + std::string(sqlite3_errmsg(db)) + ")";
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      Fail("The company file is locked by another program; try again when it has finished" +
           detail + ".");
    case SQLITE_CORRUPT:
      Fail("The company file is damaged and cannot be read" + (file.empty() ? "" : ": " + file) +
           detail + ".");
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
      Fail("The company file could not be read" + detail + ".");
    default:
      break;
  }
  if (!otherwise.empty()) Fail(otherwise + detail + ".");
}

// The tables a statement names as MYOB.<table>, in the order named.
std::vector<std::string> CompanyTablesOf(const std::string& sql) {
  std::vector<std::string> tables;
  const std::string upper = UpperText(sql);
  for (size_t at = upper.find("MYOB."); at != std::string::npos; at = upper.find("MYOB.", at + 1)) {
    size_t end = at + 5;
    while (end < sql.size() &&
           (std::isalnum(static_cast<unsigned char>(sql[end])) || sql[end] == '_'))
      ++end;
    if (end > at + 5) tables.push_back(sql.substr(at + 5, end - at - 5));
  }
  return tables;
}

// The column of the engine's "no such column: [table.]column", or nothing for another error.
std::optional<std::string> MissingColumnOf(const std::string& message) {
  constexpr std::string_view kNoSuchColumn = "no such column: ";
  if (message.rfind(kNoSuchColumn, 0) != 0) return std::nullopt;
  const std::string named = message.substr(kNoSuchColumn.size());
  const auto dot = named.rfind('.');
  return dot == std::string::npos ? named : named.substr(dot + 1);
}

// How the company file may be opened without creating anything beside it.
enum class OpenMode {
  ReadOnly,   // rollback journal, or WAL with its -wal and -shm present: locks are honoured
  Immutable,  // WAL mode with no -shm and no changes in a -wal file: nothing to share, nothing made
  Refused,    // WAL changes pending but no -shm: reading would mean creating one
};

OpenMode ModeFor(const std::string& path) {
  // Bytes 18 and 19 of the header are the write and read versions: 2 for WAL mode.
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  char header[20] = {};
  in.read(header, sizeof header);
  if (!in || header[18] != 2) return OpenMode::ReadOnly;
  std::error_code walError, shmError;
  const auto walSize = std::filesystem::file_size(PathFromUtf8(path + "-wal"), walError);
  const bool walThere = !walError;
  const bool shmThere = std::filesystem::exists(PathFromUtf8(path + "-shm"), shmError);
  // A program that has the file open keeps both, also while its -wal file is empty after a
  // checkpoint: its locks and the -shm file's record of changes must then be honoured.
  if (walThere && shmThere) return OpenMode::ReadOnly;
  if (walThere && walSize > 0) return OpenMode::Refused;
  return OpenMode::Immutable;
}

// What tells that a file read without locks (immutable) was written to since: its size and the
// time of its last change, which every write moves on.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  std::error_code ec;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(PathFromUtf8(path), ec);
  stamp.written = std::filesystem::last_write_time(PathFromUtf8(path), ec);
  return stamp;
}

// A brief lock by the accounting program is waited out; a longer one fails the read.
constexpr int kBusyTimeoutMs = 2000;

// The mode once a program closing the file has finished: SQLite deletes the -shm file just before
// the -wal file, so for that moment the file looks like one with changes left behind. Looked at
// again for as long as a reader waits for a lock before a refusal stands.
OpenMode SettledModeFor(const std::string& path) {
  constexpr auto kPause = std::chrono::milliseconds(20);
  OpenMode mode = ModeFor(path);
  for (auto waited = std::chrono::milliseconds(0);
       mode == OpenMode::Refused && waited < std::chrono::milliseconds(kBusyTimeoutMs);
       waited += kPause) {
    std::this_thread::sleep_for(kPause);
    mode = ModeFor(path);
  }
  return mode;
}

std::string PendingChangesText(const std::string& file) {
  return "The company file " + file +
         " has changes in its -wal file but no -shm file; reading it would mean creating one. "
         "Open the file once in the accounting program, then try again.";
}

std::string FileUri(const std::string& path, OpenMode mode) {
  std::string uri = "file:";
  for (unsigned char c : Utf8OfPath(std::filesystem::absolute(PathFromUtf8(path)))) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + (mode == OpenMode::Immutable ? "?mode=ro&immutable=1" : "?mode=ro");
}

enum class DeclaredAs { Other, Date, Decimal };

// How often a report tries to begin its readers on one state before it gives up.
constexpr int kViewAttempts = 3;

// A reader lent out while a view is held: the connection that holds it keeps it.
class LentReader : public Connection {
 public:
  explicit LentReader(Connection& to) : to_(to) {}
  std::unique_ptr<RecordSet> execute(const std::string& sql) override { return to_.execute(sql); }
  void stream(const std::string& sql, const RowHandler& take) override { to_.stream(sql, take); }

 private:
  Connection& to_;
};

class EmbeddedConnection : public Connection {
 public:
  EmbeddedConnection(Db db, std::set<std::string> denied)
      : db_(std::move(db)), denied_(std::move(denied)) {
    sqlite3_set_authorizer(db_.get(), &EmbeddedConnection::Authorize, this);
  }

  void stream(const std::string& sql, const RowHandler& take) override {
    Statement stmt = prepare(sql);
    if (const int rc = StreamStatement(stmt.get(), take); rc != SQLITE_DONE) failStatement(rc, sql);
  }

  // The same file and the same user's limits; the login was checked when this one opened. While
  // a view is held, the reader that shares it.
  std::unique_ptr<Connection> openReader() const override {
    if (pinned_) return std::make_unique<LentReader>(*pinned_);
    return newReader();
  }
  void setFile(std::string file, std::string uri, OpenMode mode, FileStamp stamp) {
    file_ = std::move(file);
    uri_ = std::move(uri);
    mode_ = mode;
    stamp_ = stamp;
  }

  // A file read without its locks (immutable) may not have been written to since it was opened:
  // the pages read would not be of one state. Locks keep the state of the other modes.
  void confirmViewKept() override {
    if (mode_ == OpenMode::Immutable && StampOf(file_) != stamp_)
      throw DbError(kGeneralError, kChangedWhileReadText);
  }

  // This connection's read transaction and one reader's, begun on the same state. Without the
  // engine's snapshot calls (not built into the system's library) the reader's state is checked
  // instead: its count of changes seen is the same before this connection's transaction began
  // and after its own did only when no change came in between. In rollback mode the shared lock
  // held from the first read on keeps writers out until the view is dropped.
  std::unique_ptr<HeldView> holdOneView(const std::function<void()>& betweenReaders) override {
    if (viewHeld_) return std::make_unique<HeldView>();
    if (uri_.empty()) return nullptr;
    reopenIfChanged();
    for (int attempt = 0; attempt < kViewAttempts; ++attempt) {
      auto reader = newReader();
      if (!reader) Fail("A second reader of the company file could not be opened.");
      const std::int64_t before = reader->runOwn("PRAGMA MYOB.data_version");
      runOwn("BEGIN");
      viewHeld_ = true;
      View view(*this);
      runOwn("PRAGMA MYOB.data_version");  // the transaction's state is taken at its first read
      if (betweenReaders) betweenReaders();
      reader->runOwn("BEGIN");
      std::int64_t after = 0;
      try {
        after = reader->runOwn("PRAGMA MYOB.data_version");
      } catch (const DbError&) {
        // A writer waiting for this connection's lock to pass keeps the reader out: this
        // connection lets go and tries again.
        if (sqlite3_errcode(reader->db_.get()) != SQLITE_BUSY) throw;
        reader->endTransaction();
        continue;
      }
      if (after == before) {
        pinned_ = std::move(reader);
        return std::make_unique<View>(std::move(view));
      }
      reader->endTransaction();
    }
    throw DbError(kGeneralError, kNoOneViewText);
  }

  std::unique_ptr<RecordSet> execute(const std::string& sql) override {
    Statement stmt = prepare(sql);
    int rc;
    int columns = sqlite3_column_count(stmt.get());
    std::vector<std::string> names;
    std::vector<DeclaredAs> declared;
    for (int c = 0; c < columns; ++c) {
      names.emplace_back(sqlite3_column_name(stmt.get(), c));
      const char* decl = sqlite3_column_decltype(stmt.get(), c);
      std::string d = decl ? UpperText(decl) : "";
      declared.push_back(d == "DATE"                                  ? DeclaredAs::Date
                         : d.rfind("DECIMAL", 0) == 0 || d == "MONEY" ? DeclaredAs::Decimal
                                                                      : DeclaredAs::Other);
    }
    auto rs = std::make_unique<RecordSet>(std::move(names));
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) appendCell(*rs, stmt.get(), c, declared[c]);
    }
    if (rc != SQLITE_DONE) failStatement(rc, sql);
    rs->finish();
    return rs;
  }

 private:
  // A statement of the company's dialect ready to run; throws DbError when it is refused.
  Statement prepare(const std::string& sql) {
    deniedTable_.clear();
    const std::string translated = TranslateDialect(sql);
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), translated.c_str(), -1, &raw, nullptr);
    Statement stmt(raw);
    if (rc == SQLITE_AUTH || !deniedTable_.empty())
      Fail("This user may not read the table " + deniedTable_ + ".", kAccessDeniedError);
    if (rc != SQLITE_OK) failStatement(rc, sql);
    if (!stmt) Fail("The statement is empty.");
    return stmt;
  }

  // A damaged or locked file is told as such; a column the file lacks by its table's name.
  [[noreturn]] void failStatement(int rc, const std::string& sql) {
    FailForFileState(db_.get(), rc, "", file_);
    const std::string message = sqlite3_errmsg(db_.get());
    if (const auto column = MissingColumnOf(message)) {
      for (const std::string& table : CompanyTablesOf(sql))
        if (!hasColumn(table, *column))
          Fail("The company file " + file_ + " cannot be read: its table " + table +
               " has no column " + *column + ".");
    }
    Fail(message);
  }

  // True when the table has the column (compared without case), or when that cannot be told.
  bool hasColumn(const std::string& table, const std::string& column) {
    ownStatement_ = true;
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(
        db_.get(),
        "SELECT count(*) FROM pragma_table_info(?1, 'MYOB') WHERE name = ?2 COLLATE NOCASE", -1,
        &raw, nullptr);
    ownStatement_ = false;
    Statement stmt(raw);
    if (prepared != SQLITE_OK || !stmt) return true;
    sqlite3_bind_text(stmt.get(), 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt.get(), 2, column.c_str(), -1, SQLITE_TRANSIENT);
    ownStatement_ = true;
    const int rc = sqlite3_step(stmt.get());
    ownStatement_ = false;
    return rc != SQLITE_ROW || sqlite3_column_int(stmt.get(), 0) > 0;
  }
  // Ends the view's transactions when dropped; the connection reads as before.
  class View : public HeldView {
   public:
    explicit View(EmbeddedConnection& of) : of_(&of) {}
    View(View&& other) noexcept : of_(std::exchange(other.of_, nullptr)) {}
    View& operator=(View&&) = delete;
    ~View() override {
      if (!of_) return;
      if (of_->pinned_) of_->pinned_->endTransaction();
      of_->pinned_.reset();
      of_->endTransaction();
      of_->viewHeld_ = false;
    }

   private:
    EmbeddedConnection* of_;
  };

  std::unique_ptr<EmbeddedConnection> newReader() const {
    if (uri_.empty()) return nullptr;
    Db db(OpenCompanyReader(uri_));
    if (!db) return nullptr;
    auto reader = std::make_unique<EmbeddedConnection>(std::move(db), denied_);
    reader->setFile(file_, uri_, mode_, stamp_);
    return reader;
  }

  // A file read without its locks that was written to since, or that a program has opened
  // meanwhile, is opened again: the pages kept from before are no longer the file's, and the
  // program's locks must now be honoured.
  void reopenIfChanged() {
    if (mode_ != OpenMode::Immutable) return;
    const FileStamp stamp = StampOf(file_);
    const OpenMode mode = ModeFor(file_);
    if (mode == OpenMode::Immutable && stamp == stamp_) return;
    if (mode == OpenMode::Refused) Fail(PendingChangesText(file_));
    const std::string uri = FileUri(file_, mode);
    Db db(OpenCompanyReader(uri));
    if (!db) Fail("The company file " + file_ + " could not be opened again.");
    sqlite3_set_authorizer(db.get(), &EmbeddedConnection::Authorize, this);
    db_ = std::move(db);
    setFile(file_, uri, mode, stamp);
  }

  // A statement of the engine's own (a transaction, a pragma), which the authorizer lets through;
  // the first column of its first row, or 0.
  std::int64_t runOwn(const char* sql) {
    ownStatement_ = true;
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    ownStatement_ = false;
    Statement stmt(raw);
    if (prepared != SQLITE_OK || !stmt) Fail(sqlite3_errmsg(db_.get()));
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(sqlite3_errmsg(db_.get()));
    return rc == SQLITE_ROW ? sqlite3_column_int64(stmt.get(), 0) : 0;
  }
  // Ends a read transaction; nothing was written, so it cannot lose anything.
  void endTransaction() noexcept {
    if (sqlite3_get_autocommit(db_.get())) return;
    ownStatement_ = true;
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    ownStatement_ = false;
  }

  static void appendCell(RecordSet& rs, sqlite3_stmt* stmt, int c, DeclaredAs declared) {
    int type = sqlite3_column_type(stmt, c);
    if (type == SQLITE_NULL) {
      rs.appendNull();
      return;
    }
    if (declared == DeclaredAs::Date) {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
      if (auto d = ParseIsoDate(text ? text : "")) {
        rs.appendDate(*d);
        return;
      }
    }
    if (declared == DeclaredAs::Decimal || type == SQLITE_FLOAT) {
      // An amount that does not fit, or text that is no plain amount, is kept as its text: the
      // reader of the record reports it (or reads a form such as "1,234.50").
      std::optional<Money> amount;
      if (type == SQLITE_INTEGER) {
        amount = Money::tryWhole(sqlite3_column_int64(stmt, c));
      } else if (type == SQLITE_FLOAT) {
        amount = Money::tryFromDouble(sqlite3_column_double(stmt, c));
      } else {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        amount = Money::parse(text ? text : "");
      }
      if (amount) {
        rs.appendMoney(*amount);
        return;
      }
    }
    if (type == SQLITE_INTEGER) {
      rs.appendInteger(sqlite3_column_int64(stmt, c));
      return;
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
    rs.appendText(
        std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
  }

  static int Authorize(void* self, int action, const char* a, const char*, const char* database,
                       const char*) {
    auto* conn = static_cast<EmbeddedConnection*>(self);
    if (conn->ownStatement_) return SQLITE_OK;
    switch (action) {
      case SQLITE_SELECT:
      case SQLITE_FUNCTION:
      case SQLITE_RECURSIVE:
        return SQLITE_OK;
      case SQLITE_READ:
        if (a && conn->denied_.count(UpperText(a)) &&
            (!database || UpperText(database) == "MYOB")) {
          conn->deniedTable_ = a;
          return SQLITE_DENY;
        }
        return SQLITE_OK;
      default:
        return SQLITE_DENY;  // nothing but reading
    }
  }

  Db db_;
  std::set<std::string> denied_;
  std::string deniedTable_;
  std::string file_;  // as named in the settings, for messages
  std::string uri_;
  OpenMode mode_ = OpenMode::ReadOnly;
  FileStamp stamp_;  // of an immutable file, as it was when opened
  bool ownStatement_ = false;
  bool viewHeld_ = false;
  std::unique_ptr<EmbeddedConnection> pinned_;  // the reader that shares the held view
};

void CheckLogin(sqlite3* db, const std::string& user, const std::string& password,
                std::set<std::string>& denied) {
  sqlite3_stmt* raw = nullptr;
  const int prepared = sqlite3_prepare_v2(
      db, "SELECT PasswordHash, DeniedTables FROM MYOB.Users WHERE UserID = ?", -1, &raw, nullptr);
  if (prepared != SQLITE_OK) FailForFileState(db, prepared, "The file is not a company file");
  Statement stmt(raw);
  sqlite3_bind_text(stmt.get(), 1, user.c_str(), -1, SQLITE_TRANSIENT);
  const int stepped = sqlite3_step(stmt.get());
  if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
    FailForFileState(db, stepped, "The company file's users could not be read");
  if (stepped != SQLITE_ROW) {
    Fail("The user ID \"" + user + "\" is not known in this company file.", kLoginRefusedError);
  }
  auto hashText = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  std::string hash = hashText ? hashText : "";
  if (hash.empty()) {
    if (!password.empty())
      Fail("The password is not correct for user \"" + user + "\".", kLoginRefusedError);
  } else {
    if (sodium_init() < 0) Fail("The password check could not start.");
    if (crypto_pwhash_str_verify(hash.c_str(), password.c_str(), password.size()) != 0) {
      Fail("The password is not correct for user \"" + user + "\".", kLoginRefusedError);
    }
  }
  auto deniedText = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
  std::string list = deniedText ? deniedText : "";
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    std::string name =
        list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (!name.empty()) denied.insert(UpperText(name));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

}  // namespace

std::string TranslateDialect(const std::string& sql) {
  std::string out;
  out.reserve(sql.size());
  char quote = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    char c = sql[i];
    if (quote) {
      if (c == quote) quote = 0;
      out += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      out += c;
    } else if (c == '=' && i + 1 < sql.size() && sql[i + 1] == '>') {
      out += ">=";
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::unique_ptr<Connection> ConnectEmbedded(const std::vector<ConnectionStringPart>& parts) {
  std::string file = ConnectionStringValue(parts, "DATABASE");
  std::string user = ConnectionStringValue(parts, "UID");
  std::string password = ConnectionStringValue(parts, "PWD");
  if (file.empty()) Fail("No company file was named.");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(PathFromUtf8(file), ec)) {
    Fail("The company file " + file + " does not exist.");
  }
  // Taken before anything is read: a write after it shows in an immutable file's stamp.
  const FileStamp stamp = StampOf(file);
  const OpenMode mode = SettledModeFor(file);
  if (mode == OpenMode::Refused) Fail(PendingChangesText(file));
  sqlite3* raw = nullptr;
  // One connection, used from one thread: no per-call locking.
  int rc = sqlite3_open_v2(":memory:", &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) Fail("The built-in engine could not start.");
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  sqlite3_stmt* attachRaw = nullptr;
  sqlite3_prepare_v2(db.get(), "ATTACH DATABASE ? AS MYOB", -1, &attachRaw, nullptr);
  Statement attach(attachRaw);
  std::string uri = FileUri(file, mode);
  sqlite3_bind_text(attach.get(), 1, uri.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(attach.get()) != SQLITE_DONE) {
    const int code = sqlite3_extended_errcode(db.get());
    if (code == SQLITE_NOTADB) Fail("The file " + file + " is not a company file.");
    if ((code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED ||
        (code & 0xFF) == SQLITE_CORRUPT)
      FailForFileState(db.get(), code, "");
    Fail("The company file " + file + " could not be opened (" + sqlite3_errmsg(db.get()) + ").");
  }
  attach.reset();
  sqlite3_exec(db.get(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr);

  sqlite3_stmt* checkRaw = nullptr;
  rc =
      sqlite3_prepare_v2(db.get(),
                         "SELECT count(*) FROM MYOB.sqlite_master WHERE type = 'table' AND name IN "
                         "('DataFileInformation','Accounts','Jobs','JobJournalRecords',"
                         "'JobBudgets','Users')",
                         -1, &checkRaw, nullptr);
  Statement check(checkRaw);
  if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
  // A locked or damaged file is told as such, not as some other kind of file; nor is a read that
  // failed otherwise, which would leave no count to tell by.
  if (rc != SQLITE_ROW)
    FailForFileState(db.get(), rc, "The company file " + file + " could not be read");
  if (sqlite3_column_int(check.get(), 0) != 6) {
    Fail("The file " + file + " is not a company file.");
  }
  check.reset();
  std::set<std::string> denied;
  CheckLogin(db.get(), user, password, denied);
  auto connection = std::make_unique<EmbeddedConnection>(std::move(db), std::move(denied));
  connection->setFile(file, uri, mode, stamp);
  return connection;
}

}  // namespace tallis
