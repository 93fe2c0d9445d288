#include "support/file_writer.h"

#include <stdexcept>

namespace tallis::test {

FileWriter::FileWriter(const std::filesystem::path& file, JournalMode mode) {
  if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK)
    throw std::runtime_error("cannot open");
  if (mode == JournalMode::Wal &&
      (sqlite3_exec(db_,
                    "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                    "CREATE TABLE WriterWasHere (x);",
                    nullptr, nullptr, nullptr) != SQLITE_OK))
    throw std::runtime_error(sqlite3_errmsg(db_));
}

FileWriter::~FileWriter() {
  sqlite3_close(db_);
}

bool FileWriter::run(const std::string& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  const std::string what = error ? error : "";
  sqlite3_free(error);
  if (rc == SQLITE_OK) return true;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc == SQLITE_BUSY) return false;
  throw std::runtime_error("writer: " + what);
}

}  // namespace tallis::test
