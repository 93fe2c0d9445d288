// The company file under faults: WAL mode, a read-only folder, a lock held by another program,
// a read that fails part-way, values that do not fit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <set>

#include "data/connection.h"
#include "support/company_fixture.h"
#include "support/mounts.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The connection string for the built-in driver: user Administrator, an empty password, and the
// given file as the database.
std::string ConnectionText(const std::filesystem::path& file) {
  return std::string("Driver={") + kBuiltInDriverName +
         "}; UID=Administrator; PWD=; DATABASE=" + file.string() + "; ";
}

// The file names in a folder, compared before and after a connection to show that no side files
// were created or removed.
std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

// Another program's connection to the company file, read-write.
class Writer {
 public:
  // A second, read-write connection opened directly through SQLite, standing for another program.
  // It throws if the open fails.
  explicit Writer(const std::filesystem::path& file) {
    if (sqlite3_open(file.string().c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open");
  }
  ~Writer() { sqlite3_close(db_); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  void run(const std::string& sql) {
    char* error = nullptr;
    // The engine's error text is copied before it is freed, so the exception can carry it.
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    const std::string what = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + what);
  }

 private:
  sqlite3* db_ = nullptr;
};

// The count query as a report would send it, with the schema prefix the connection accepts.
constexpr const char* kJournalCount = "SELECT count(*) AS n FROM MYOB.JobJournalRecords ;";

TEST(CompanyFileFaults, WalFileOpensWithoutCreatingAnythingBesideIt) {
  test::TempFolder folder;
  const auto file = folder / "WAL.MYO";
  test::MakeCompanyFile(file, "INSERT INTO JobJournalRecords VALUES (1, '2026-04-01', 1, 1, 5);");
  { Writer(file).run("PRAGMA journal_mode = WAL;"); }  // closed: no -wal or -shm remain
  const auto before = Names(folder.path());
  ASSERT_EQ(before, std::set<std::string>{"WAL.MYO"});
  {
    // Reading a WAL-mode file must not create a -wal or -shm file beside it, neither while
    // connected nor after.
    auto c = Connect(ConnectionText(file));
    EXPECT_EQ(c->execute(kJournalCount)->asInteger(0), 1);
    EXPECT_EQ(Names(folder.path()), before);
  }
  EXPECT_EQ(Names(folder.path()), before);
}

TEST(CompanyFileFaults, WalChangesNotYetCheckpointedAreRead) {
  test::TempFolder folder;
  const auto file = folder / "WAL.MYO";
  test::MakeCompanyFile(file);
  Writer writer(file);
  // With automatic checkpoints off and the writer still open, both rows live only in the -wal
  // file. The read must still count 2 and add no files.
  writer.run(
      "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
      "INSERT INTO JobJournalRecords VALUES (1, '2026-04-01', 1, 1, 5);"
      "INSERT INTO JobJournalRecords VALUES (2, '2026-04-02', 1, 1, 6);");
  const auto before = Names(folder.path());
  ASSERT_TRUE(before.count("WAL.MYO-wal") && before.count("WAL.MYO-shm"));
  auto c = Connect(ConnectionText(file));
  EXPECT_EQ(c->execute(kJournalCount)->asInteger(0), 2);
  EXPECT_EQ(Names(folder.path()), before);
}

TEST(CompanyFileFaults, WalChangesWithoutTheirShmFileAreRefusedNotDropped) {
  test::TempFolder folder;
  const auto file = folder / "WAL.MYO";
  test::MakeCompanyFile(file);
  Writer writer(file);
  writer.run(
      "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
      "INSERT INTO JobJournalRecords VALUES (1, '2026-04-01', 1, 1, 5);");
  // A copy of the file and its -wal alone, as a crash or a careless copy leaves them.
  std::filesystem::create_directory(folder / "copy");
  // Only the main file and its -wal are copied. Reading the main file alone would miss the row, so
  // the connection must refuse and leave the copy folder unchanged.
  std::filesystem::copy_file(file, folder / "copy" / "WAL.MYO");
  std::filesystem::copy_file(folder / "WAL.MYO-wal", folder / "copy" / "WAL.MYO-wal");
  try {
    Connect(ConnectionText(folder / "copy" / "WAL.MYO"));
    ADD_FAILURE() << "connected";
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("no -shm file"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Names(folder / "copy"), (std::set<std::string>{"WAL.MYO", "WAL.MYO-wal"}));
}

TEST(CompanyFileFaults, OpensFromAReadOnlyFolderInEitherJournalMode) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder / "files");
  std::filesystem::create_directory(folder / "view");
  test::MakeCompanyFile(folder / "files" / "WAL.MYO",
                        "INSERT INTO JobJournalRecords VALUES (1, '2026-04-01', 1, 1, 5);");
  { Writer(folder / "files" / "WAL.MYO").run("PRAGMA journal_mode = WAL;"); }
  test::MakeCompanyFile(folder / "files" / "PLAIN.MYO",
                        "INSERT INTO JobJournalRecords VALUES (1, '2026-04-01', 1, 1, 5);");
  auto view = test::ScopedMount::ReadOnlyView(folder / "files", folder / "view");
  if (!view.active()) GTEST_SKIP() << view.why();
  for (const char* name : {"WAL.MYO", "PLAIN.MYO"}) {
    auto c = Connect(ConnectionText(folder / "view" / name));
    EXPECT_EQ(c->execute(kJournalCount)->asInteger(0), 1) << name;
  }
  // The source folder gains no -wal, -shm or journal file.
  EXPECT_EQ(Names(folder / "files"), (std::set<std::string>{"PLAIN.MYO", "WAL.MYO"}));
}

TEST(CompanyFileFaults, ALockHeldOnFailsTheReadWithTheEnginesMessage) {
  test::TempFolder folder;
  const auto file = folder / "LOCK.MYO";
  test::MakeCompanyFile(file);
  auto c = Connect(ConnectionText(file));
  Writer writer(file);
  // The other connection holds an exclusive lock, so the read fails with the engine's own text.
  writer.run("BEGIN EXCLUSIVE;");
  try {
    c->execute(kJournalCount);
    ADD_FAILURE() << "read through an exclusive lock";
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("database is locked"), std::string::npos) << e.what();
  }
  writer.run("COMMIT;");
  // After COMMIT the same connection reads again; the file has no rows, so the count is 0.
  EXPECT_EQ(c->execute(kJournalCount)->asInteger(0), 0);
}

// The engine's files seen through a thin layer that says when a lock is first refused: the
// moment a read has met another program's lock and must wait for it.
class LockWatch {
 public:
  // Copies the current default VFS, replaces xOpen, and registers the copy as the new default.
  // Only connections opened after construction go through it, so it is built before Connect in the
  // test below.
  LockWatch() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "lock-watch";
    // Each file allocation grows by sizeof(File), so the real file's handle fits right after the
    // wrapper in the same block.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Unregisters the wrapper and makes the original VFS the default again.
  ~LockWatch() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  LockWatch(const LockWatch&) = delete;
  LockWatch& operator=(const LockWatch&) = delete;
  std::shared_future<void> refused() const { return refused_; }

 private:
  // base comes first, so the engine's sqlite3_file* can be cast to File*.
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    LockWatch* watch;
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto* watch = static_cast<LockWatch*>(vfs->pAppData);
    auto* file = reinterpret_cast<File*>(f);
    // The real handle lives in the bytes reserved by szOsFile, directly after this File.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->watch = watch;
    const int rc = watch->real_->xOpen(watch->real_, name, file->real, flags, out);
    // A null pMethods from the real open means the file was not opened. The wrapper copies that
    // null so the engine treats the wrapper as unopened too.
    if (file->real->pMethods) {
      // The method table is built once, from the first real file's table, and every wrapped file
      // points at that one shared table.
      std::call_once(watch->methodsMade_, [&] {
        watch->methods_ = *file->real->pMethods;
        ForwardTheRest(watch->methods_);
      });
      file->base.pMethods = &watch->methods_;
    } else {
      file->base.pMethods = nullptr;
    }
    return rc;
  }

  // Every method passes the call to the real file; a refused lock is also told.
  static void ForwardTheRest(sqlite3_io_methods& m) {
    m.xClose = [](sqlite3_file* g) { return Real(g)->pMethods->xClose(Real(g)); };
    m.xLock = [](sqlite3_file* g, int level) {
      const int result = Real(g)->pMethods->xLock(Real(g), level);
      // SQLITE_BUSY from xLock is the moment a read meets another connection's lock.
      if (result == SQLITE_BUSY) reinterpret_cast<File*>(g)->watch->sayRefused();
      return result;
    };
    m.xRead = [](sqlite3_file* g, void* b, int n, sqlite3_int64 at) {
      return Real(g)->pMethods->xRead(Real(g), b, n, at);
    };
    m.xWrite = [](sqlite3_file* g, const void* b, int n, sqlite3_int64 at) {
      return Real(g)->pMethods->xWrite(Real(g), b, n, at);
    };
    m.xTruncate = [](sqlite3_file* g, sqlite3_int64 n) {
      return Real(g)->pMethods->xTruncate(Real(g), n);
    };
    m.xSync = [](sqlite3_file* g, int flags) { return Real(g)->pMethods->xSync(Real(g), flags); };
    m.xFileSize = [](sqlite3_file* g, sqlite3_int64* n) {
      return Real(g)->pMethods->xFileSize(Real(g), n);
    };
    m.xUnlock = [](sqlite3_file* g, int level) {
      return Real(g)->pMethods->xUnlock(Real(g), level);
    };
    m.xCheckReservedLock = [](sqlite3_file* g, int* out) {
      return Real(g)->pMethods->xCheckReservedLock(Real(g), out);
    };
    m.xFileControl = [](sqlite3_file* g, int op, void* arg) {
      return Real(g)->pMethods->xFileControl(Real(g), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* g) { return Real(g)->pMethods->xSectorSize(Real(g)); };
    m.xDeviceCharacteristics = [](sqlite3_file* g) {
      return Real(g)->pMethods->xDeviceCharacteristics(Real(g));
    };
    // No shared memory and no memory mapping through the layer: the files here use neither.
    m.iVersion = 1;
    m.xShmMap = nullptr;
    m.xShmLock = nullptr;
    m.xShmBarrier = nullptr;
    m.xShmUnmap = nullptr;
    m.xFetch = nullptr;
    m.xUnfetch = nullptr;
  }

  void sayRefused() {
    // exchange lets only the first refusal set the promise; a second set_value would throw.
    if (!said_.exchange(true)) refusal_.set_value();
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  std::once_flag methodsMade_;
  std::atomic<bool> said_ = false;
  std::promise<void> refusal_;
  // Declared after refusal_, so the promise already exists when its future is taken.
  std::shared_future<void> refused_ = refusal_.get_future().share();
};

// The read runs on another thread while the exclusive lock is held. The lock is released only
// after the watch reports a refusal, so a count of "1" shows the read waited and then finished.
TEST(CompanyFileFaults, ABriefLockIsWaitedOut) {
  test::TempFolder folder;
  const auto file = folder / "LOCK.MYO";
  test::MakeCompanyFile(file, "INSERT INTO JobJournalRecords VALUES (1, '2026-04-01', 1, 1, 5);");
  LockWatch watch;
  auto c = Connect(ConnectionText(file));
  Writer writer(file);
  writer.run("BEGIN EXCLUSIVE;");
  // The read starts while the other program holds the lock, which is let go only once the read
  // has met it: the read waited, and then read the whole table.
  auto read = std::async(std::launch::async, [&]() -> std::string {
    try {
      return std::to_string(c->execute(kJournalCount)->asInteger(0));
    } catch (const DbError& e) {
      // An error is returned as its text, so a mismatch shows the engine's message in the failure
      // output.
      return e.what();
    }
  });
  if (watch.refused().wait_for(std::chrono::seconds(30)) != std::future_status::ready)
    ADD_FAILURE() << "the read never met the lock within 30 seconds";
  writer.run("COMMIT;");
  if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "the read did not end within 30 seconds of the lock's release";
    return;
  }
  EXPECT_EQ(read.get(), "1");
}

TEST(CompanyFileFaults, AReadThatFailsPartWayIsAFailureNotAShortResult) {
  test::TempFolder folder;
  const auto file = folder / "BROKEN.MYO";
  // Dropping the index leaves the journal table's pages at the end of the file once 4000 rows are
  // inserted.
  std::string rows = "DROP INDEX JobJournalRecordsByDate; BEGIN;";
  for (int i = 1; i <= 4000; ++i)
    rows += "INSERT INTO JobJournalRecords VALUES (" + std::to_string(i) +
            ", '2026-04-01', 1, 1, 1.5);";
  test::MakeCompanyFile(file, rows + "COMMIT;");
  // The last page, a leaf of the journal table, made unreadable.
  const auto size = std::filesystem::file_size(file);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // The final 4096 bytes are overwritten with 0xFF.
    f.seekp(static_cast<std::streamoff>(size - 4096));
    f.write(std::string(4096, '\xFF').data(), 4096);
  }
  // The engine itself hands out rows before it reaches the broken page.
  {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM JobJournalRecords", -1, &stmt, nullptr);
    int rows = 0, rc = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ++rows;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    // SQLite hands out some rows and then stops with an error, so a partial result is possible at
    // this level.
    ASSERT_GT(rows, 0);
    ASSERT_NE(rc, SQLITE_DONE);
  }
  auto c = Connect(ConnectionText(file));
  try {
    // The connection must throw a "malformed" error rather than return the rows it read before the
    // damage.
    c->execute("SELECT JobJournalRecordID, TaxExclusiveAmount FROM MYOB.JobJournalRecords ;");
    ADD_FAILURE() << "a part of the table came back as the whole";
  } catch (const DbError& e) {
    EXPECT_NE(std::string(e.what()).find("malformed"), std::string::npos) << e.what();
  }
}

TEST(CompanyFileFaults, LongTextsComeBackWhole) {
  test::TempFolder folder;
  const auto file = folder / "LONG.MYO";
  test::MakeCompanyFile(file,
                        "INSERT INTO Jobs VALUES (5, 0, 'A1', 'Site A', "
                        "replace(hex(zeroblob(16777300)), '00', 'x'), 'N', 'N', 1, NULL, NULL);");
  auto c = Connect(ConnectionText(file));
  auto r = c->execute("SELECT JobDescription FROM MYOB.Jobs ;");
  // The whole text must come back, with no cut at any length limit.
  EXPECT_EQ(r->asText(0).size(), 16777300u);
}

}  // namespace
}  // namespace tallis
