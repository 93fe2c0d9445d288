#pragma once
// Another program writing to a company file while it is read: its own connection, which never
// waits for a lock.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace tallis::test {

enum class JournalMode { Rollback, Wal };

class FileWriter {
 public:
  // In WAL mode the writer keeps the file's -wal and -shm files (with a change in the first), so
  // a reader opens the file as the accounting program leaves it while it runs.
  FileWriter(const std::filesystem::path& file, JournalMode mode);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  // True when the change was saved; false when a reader's lock kept it out.
  bool run(const std::string& sql);
  // WAL mode: copies the saved changes into the file and empties the -wal file, as a program
  // that checkpoints after each save does; true when it got that far (readers may hold it back).
  bool checkpoint();
  // Closes and opens the file again: the last connection to close removes -wal and -shm.
  void reopen();

 private:
  void open();
  std::filesystem::path file_;
  JournalMode mode_;
  sqlite3* db_ = nullptr;
};

}  // namespace tallis::test
