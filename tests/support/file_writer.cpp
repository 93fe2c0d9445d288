/*
 * Keeps one SQLite connection writing to a company file while a test reads it. open switches to
 * WAL mode with automatic checkpoints off, retrying while busy, and the constructor then creates a
 * table so the -wal file holds a change. run reports a busy lock as false, checkpoint truncates
 * the log, and reopen closes and opens again.
 */
#include "support/file_writer.h"

#include <stdexcept>
#include <thread>

namespace tallis::test {

FileWriter::FileWriter(const std::filesystem::path& file, JournalMode mode)
    : file_(file), mode_(mode) {
  open();
  // The table is created only in WAL mode, and with wal_autocheckpoint at 0 the change stays in
  // the -wal file.
  if (mode == JournalMode::Wal && (sqlite3_exec(db_, "CREATE TABLE WriterWasHere (x);", nullptr,
                                                nullptr, nullptr) != SQLITE_OK))
    throw std::runtime_error(sqlite3_errmsg(db_));
}

FileWriter::~FileWriter() {
  sqlite3_close(db_);
}

void FileWriter::open() {
  if (sqlite3_open(file_.string().c_str(), &db_) != SQLITE_OK)
    throw std::runtime_error("cannot open");
  if (mode_ != JournalMode::Wal) return;
  // Opened again while a reader holds the file, the mode's switch may find it busy for a moment:
  // tried again, as a program that saves would.
  int rc = SQLITE_BUSY;
  // The loop stops at the first result that is not busy, or after a million busy tries, and the
  // last code then throws.
  for (int tries = 0; rc == SQLITE_BUSY && tries < 1000000; ++tries) {
    rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", nullptr,
                      nullptr, nullptr);
    if (rc == SQLITE_BUSY) std::this_thread::yield();
  }
  if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
}

void FileWriter::reopen() {
  sqlite3_close(db_);
  db_ = nullptr;
  open();
}

bool FileWriter::checkpoint() {
  int log = 0, copied = 0;
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &log, &copied) ==
         SQLITE_OK;
}

bool FileWriter::run(const std::string& sql) {
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
  const std::string what = error ? error : "";
  sqlite3_free(error);
  if (rc == SQLITE_OK) return true;
  // Any failure rolls back a transaction the SQL may have left open; an error from ROLLBACK itself
  // is ignored.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc == SQLITE_BUSY) return false;
  throw std::runtime_error("writer: " + what);
}

}  // namespace tallis::test
