// A workbook of many sheets is written under a low limit of open files (setrlimit: POSIX only).
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "support/opened_workbook.h"
#include "support/succeeded.h"
#include "support/temp_folder.h"
#include "xlsx/workbook_reader.h"
#include "xlsx/workbook_writer.h"

namespace tallis {
namespace {

// Lowers the soft limit of open files while it lives; the old limit comes back after.
class OpenFileLimit {
 public:
  explicit OpenFileLimit(rlim_t soft) {
    ok_ = ::getrlimit(RLIMIT_NOFILE, &old_) == 0;
    rlimit lowered = old_;
    lowered.rlim_cur = soft < old_.rlim_max ? soft : old_.rlim_max;
    ok_ = ok_ && ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
  }
  ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }
  OpenFileLimit(const OpenFileLimit&) = delete;
  OpenFileLimit& operator=(const OpenFileLimit&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  bool ok_ = false;
};

// Many more sheets than the limit lets files be open: a writer that held a file per sheet fails.
TEST(WorkbookOpenFiles, ManySheetsAreWrittenUnderALowLimit) {
  constexpr int kSheets = 300;
  test::TempFolder folder;
  WorkbookWriter w;
  w.setSheetName("Site 1");
  for (int n = 1; n <= kSheets; ++n) {
    if (n > 1) w.addSheet("Site " + std::to_string(n));
    w.setText(1, 1, "site " + std::to_string(n));
    w.setNumber(2, 2, n);
  }
  {
    OpenFileLimit limit(48);
    ASSERT_TRUE(limit.ok());
    ASSERT_TRUE(test::Succeeded(w.save(folder / "many.xlsx")));
  }
  auto reader = test::OpenedWorkbook(folder / "many.xlsx");
  ASSERT_EQ(reader->sheetCount(), kSheets);
  EXPECT_EQ(reader->sheetName(kSheets), "Site 300");
  std::vector<std::vector<std::string>> rows;
  test::ReadSheetOrFail(*reader, kSheets, 2, [&](long long, const std::vector<std::string>& cells) {
    rows.push_back(cells);
    return true;
  });
  const std::vector<std::vector<std::string>> expected = {{"site 300", ""}, {"", "300"}};
  EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace tallis
