#include "platform/result.h"

#include <gtest/gtest.h>

#include <memory>

namespace tallis {
namespace {

TEST(Failure, TheMessageNamesWhereUnlessTheTextDoes) {
  struct Case {
    Failure failure;
    const char* message;
  } cases[] = {
      {Failure("No periods"), "No periods"},
      {Failure("Not a number", {"P.xlsx", "Sheet1", "B4", "", ""}),
       "Not a number (file P.xlsx, sheet Sheet1, cell B4)"},
      {Failure("Bad date", {"", "", "", "JournalRecords", "118"}),
       "Bad date (table JournalRecords, record 118)"},
      // A text that already names the place is not given it twice.
      {Failure("Not a number in cell B4", {"", "", "B4", "", ""}), "Not a number in cell B4"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.failure.message(), c.message);
}

TEST(Result, HoldsAValueOrAFailure) {
  Result<std::unique_ptr<int>> value(std::make_unique<int>(7));
  ASSERT_TRUE(value);
  EXPECT_EQ(**value, 7);
  const Result<int> failed(Failure("Denied", FailureKind::AccessDenied));
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.failure().kind, FailureKind::AccessDenied);
  const Status done = Done{};
  EXPECT_TRUE(done.ok());
}

}  // namespace
}  // namespace tallis
