/*
 * Checks that ReadCompanyDescription gives the company row, a refusal, or no row at all. A fixture
 * company file is opened first as the Administrator and then as a user whose Users row names
 * DataFileInformation. A second file, made with false as the third argument, is read as having no
 * row. Each read connects through ConnectAs, which builds the connection string from
 * ConnectionDetails for the built-in driver.
 */
#include "data/company_info.h"

#include <gtest/gtest.h>

#include "data/connection.h"
#include "data/connection_details.h"
#include "support/company_fixture.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Fills only the fields a connection needs here. The password is left empty, and the successful
// read shows these logins accept that.
std::unique_ptr<Connection> ConnectAs(const std::filesystem::path& file, const std::string& user) {
  ConnectionDetails d;
  d.driver = kBuiltInDriverName;
  d.userId = user;
  d.dataFile = file.string();
  d.product = "p";
  // The text comes from BuildConnectionString, so its quoting of each value is exercised along
  // with the read.
  return Connect(BuildConnectionString(d));
}

// The fixture's row: year 2026 ending in March, so the year starts in April.
TEST(ReadCompanyDescription, TheRowNothingOrWhyNot) {
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "C.MYO",
                        "INSERT INTO Users VALUES ('Clerk', '', "
                        "'DataFileInformation');");
  // get() passes a raw pointer, but the unique_ptr temporary lives until the end of the full
  // expression, so the connection stays open for the whole read and closes right after.
  auto read = ReadCompanyDescription(ConnectAs(folder / "C.MYO", "Administrator").get());
  ASSERT_TRUE(read) << read.failure().message();
  ASSERT_TRUE(read->has_value());
  EXPECT_EQ((*read)->companyName, "Test Foods Ltd");
  EXPECT_EQ((*read)->currentYear, 2026);
  EXPECT_EQ((*read)->firstMonth, 4);
  EXPECT_EQ((*read)->version, "27.1");

  // The Clerk logs in but is refused the company table. This comes back as an AccessDenied failure
  // with the fixed user message, not as an exception.
  auto denied = ReadCompanyDescription(ConnectAs(folder / "C.MYO", "Clerk").get());
  ASSERT_FALSE(denied);
  EXPECT_EQ(denied.failure().kind, FailureKind::AccessDenied);
  EXPECT_EQ(denied.failure().message(), "UserID restrictions in MYOB prevent access to the data");

  test::MakeCompanyFile(folder / "E.MYO", {}, false);
  // With no company row the outer result still succeeds, and only the optional inside it is empty.
  auto empty = ReadCompanyDescription(ConnectAs(folder / "E.MYO", "Administrator").get());
  ASSERT_TRUE(empty) << empty.failure().message();
  EXPECT_FALSE(empty->has_value());
}

}  // namespace
}  // namespace tallis
