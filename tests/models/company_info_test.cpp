/*
 * Tests for reading the company's information into the app state and checking the locale's short
 * date format. Reading sets the name, year, first month and version, and a failure is told as a
 * message. The date order comes from the format, or from the company's country when the format is
 * empty; an unaccepted format leads to a Yes/No question, and agreeing stores a corrected format.
 * A refusal makes the read return false. CompanyInfoModel shows the year-end month and turns a
 * chosen month name back into FirstMonth.
 */
#include "models/company_info.h"

#include <gtest/gtest.h>

#include "core/app_state.h"
#include "models/company_connection.h"
#include "platform/locale_format.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Members are built in declaration order, so folder exists before the constructor body makes the
// company file in it. The connection is opened before any test reads.
struct Connected {
  explicit Connected(const std::string& format, const std::string& sql = {}, bool info = true)
      : state(test::NewState(format)) {
    test::MakeCompanyFile(folder / "C.MYO", sql, info);
    test::PointSettingsAt(state->settings, folder / "C.MYO");
    OpenConnection(*state, ui);
  }
  // The static_cast relies on test::NewState having installed a FixedLocaleSource, whose stored()
  // shows the format a correction wrote back.
  FixedLocaleSource& locale() { return static_cast<FixedLocaleSource&>(*state->Locale); }
  test::TempFolder folder;
  std::unique_ptr<AppState> state;
  ScriptedUi ui;
};

TEST(ReadCompanyInfo, ReadsTheCompanyDescription) {
  Connected c("DD/MM/YYYY");
  ASSERT_TRUE(c.state->Connected);
  ASSERT_TRUE(ReadCompanyInfo(*c.state, c.ui));
  EXPECT_EQ(c.state->DataFileCompanyName, "Test Foods Ltd");
  EXPECT_EQ(c.state->settings.CurrentYear, 2026);
  // FirstMonth is the month after the year's last month; the next test shows a last month of 12
  // wrapping to 1.
  EXPECT_EQ(c.state->settings.FirstMonth, 4);
  EXPECT_EQ(c.state->DataFileVersion, "27.1");
  EXPECT_TRUE(c.ui.messages.empty());
}

TEST(ReadCompanyInfo, DecemberYearEndStartsInJanuary) {
  Connected c("DD/MM/YYYY", "UPDATE DataFileInformation SET LastMonthInFinancialYear = 12;");
  ASSERT_TRUE(ReadCompanyInfo(*c.state, c.ui));
  EXPECT_EQ(c.state->settings.FirstMonth, 1);
}

TEST(ReadCompanyInfo, EmptyInformationKeepsThePreviousValues) {
  // With info false, the fixture's information is empty, and reading it leaves the earlier name,
  // year and first month in place.
  Connected c("DD/MM/YYYY", {}, false);
  c.state->DataFileCompanyName = "Before";
  c.state->settings.CurrentYear = 2020;
  c.state->settings.FirstMonth = 7;
  ASSERT_TRUE(ReadCompanyInfo(*c.state, c.ui));
  EXPECT_EQ(c.state->DataFileCompanyName, "Before");
  EXPECT_EQ(c.state->settings.CurrentYear, 2020);
  EXPECT_EQ(c.state->settings.FirstMonth, 7);
}

// Information the user may not read is told in the user's words; the date format is still checked.
TEST(ReadCompanyInfo, UnreadableInformationIsToldAndChangesNothing) {
  test::TempFolder folder;
  test::MakeCompanyFile(folder / "C.MYO",
                        "INSERT INTO Users VALUES ('Clerk', '', 'DataFileInformation');");
  auto state = test::NewState("MM/DD/YYYY");
  ScriptedUi ui;
  test::PointSettingsAt(state->settings, folder / "C.MYO");
  state->settings.ODBCUserID = "Clerk";
  state->settings.FirstMonth = 7;
  OpenConnection(*state, ui);
  ASSERT_TRUE(state->Connected);
  // The read still returns true and shows a single message, changing no company values. The date
  // order is still taken from the MM/DD/YYYY format.
  ASSERT_TRUE(ReadCompanyInfo(*state, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "UserID restrictions in MYOB prevent access to the data");
  EXPECT_EQ(state->DataFileCompanyName, "");
  EXPECT_EQ(state->settings.FirstMonth, 7);
  EXPECT_EQ(state->dateOrder, DateOrder::MonthFirst);
}

// The correction's question, written out: the format shown sits between the two pieces.
const std::string kAskDayFirst =
    "This software requires your Windows date format to be 'dd/MM/yyyy' \rCurrently set to ";
const std::string kAskMonthFirst =
    "This software requires your Windows date format to be 'mm/dd/yyyy' \rCurrently set to ";
const std::string kHowDayFirst =
    "    If you want to change it yourself ... \r\r"
    "   use Settings / Control Panel / Regional Settings / Customise / Date \r"
    "   and change the short date format to 'dd/MM/yyyy'  (ie two 'd's)\r\r"
    "Would you like this software to change it now ? \r";
const std::string kHowMonthFirst =
    "    If you want to change it yourself ... \r\r"
    "   use Settings / Control Panel / Regional Settings / Customise / Date \r"
    "   and change the short date format to 'mm/dd/yyyy'  (ie two 'm's and two 'd's)\r\r"
    "Would you like this software to change it now ? \r";

TEST(ReadCompanyInfo, ChecksTheShortDateFormat) {
  struct Case {
    const char* format;
    int messages;  // 0 none, 1 day-first, 2 month-first
    DateOrder order;
  } cases[] = {{"DD/MM/YYYY", 0, DateOrder::DayFirst}, {"MM/DD/YYYY", 0, DateOrder::MonthFirst},
               {"D/MM/YYYY", 1, DateOrder::DayFirst},  {"DD.MM.YYYY", 1, DateOrder::DayFirst},
               {"DD/MM/YY", 1, DateOrder::DayFirst},   {"M/D/YYYY", 2, DateOrder::MonthFirst},
               {"YYYY-MM-DD", 0, DateOrder::DayFirst}, {"", 0, DateOrder::DayFirst}};
  for (const auto& k : cases) {
    Connected c(k.format);
    // One Yes answer is queued; the cases that ask nothing leave it unused.
    c.ui.answers = {Answer::Yes};
    ASSERT_TRUE(ReadCompanyInfo(*c.state, c.ui)) << k.format;
    EXPECT_TRUE(c.state->dateOrder == k.order) << k.format;
    if (k.messages == 0) {
      EXPECT_TRUE(c.ui.messages.empty()) << k.format;
      continue;
    }
    ASSERT_EQ(c.ui.messages.size(), 1u) << k.format;
    const auto& m = c.ui.messages[0];
    EXPECT_EQ(m.title, "Date Format Error");
    EXPECT_EQ(m.buttons, Buttons::YesNo);
    EXPECT_EQ(m.text, k.messages == 1 ? kAskDayFirst + k.format + kHowDayFirst
                                      : kAskMonthFirst + k.format + kHowMonthFirst);
    // After a Yes, the month-first correction stores "MM/dd/yyyy" even though its question shows
    // 'mm/dd/yyyy'.
    EXPECT_EQ(c.locale().stored(), k.messages == 1 ? "dd/MM/yyyy" : "MM/dd/yyyy");
  }
}

TEST(ReadCompanyInfo, LocaleWithoutPreferenceTakesTheCompanyCountrysOrder) {
  // "" is what the C and POSIX locales answer: no question, and nothing stored for good.
  struct Case {
    const char* country;
    DateOrder order;
  } cases[] = {{"New Zealand", DateOrder::DayFirst},
               {"Australia", DateOrder::DayFirst},
               {"", DateOrder::DayFirst},
               {"United States", DateOrder::MonthFirst},
               {"USA", DateOrder::MonthFirst},
               {"Philippines", DateOrder::MonthFirst},
               {"United Kingdom", DateOrder::DayFirst},
               {"Canada", DateOrder::DayFirst}};
  // With an empty format, the order follows DataFileCountry. Of these cases, only United States,
  // USA and Philippines give month first; the others, including "", give day first.
  for (const auto& k : cases) {
    Connected c(
        "", std::string("UPDATE DataFileInformation SET DataFileCountry = '") + k.country + "';");
    ASSERT_TRUE(ReadCompanyInfo(*c.state, c.ui)) << k.country;
    EXPECT_EQ(c.state->DataFileCountry, k.country);
    EXPECT_TRUE(c.state->dateOrder == k.order) << k.country;
    EXPECT_TRUE(c.ui.messages.empty()) << k.country;
    EXPECT_EQ(c.locale().stored(), "") << k.country;
  }
}

TEST(ReadCompanyInfo, ALocalePreferenceWinsOverTheCountry) {
  // A day-first locale format overrides a month-first country.
  Connected c("DD/MM/YYYY", "UPDATE DataFileInformation SET DataFileCountry = 'United States';");
  ASSERT_TRUE(ReadCompanyInfo(*c.state, c.ui));
  EXPECT_TRUE(c.state->dateOrder == DateOrder::DayFirst);
}

TEST(ReadCompanyInfo, MessageTextIsExact) {
  // The bool chooses the day-first wording (true) or the month-first wording (false). The format
  // follows "Currently set to " and is followed directly by the four spaces opening the
  // instructions.
  EXPECT_EQ(DateFormatMessage("D/MM/YYYY", true),
            "This software requires your Windows date format to be 'dd/MM/yyyy' \r"
            "Currently set to D/MM/YYYY    If you want to change it yourself ... \r\r"
            "   use Settings / Control Panel / Regional Settings / Customise / Date \r"
            "   and change the short date format to 'dd/MM/yyyy'  (ie two 'd's)\r\r"
            "Would you like this software to change it now ? \r");
  EXPECT_EQ(DateFormatMessage("M/D/YY", false),
            "This software requires your Windows date format to be 'mm/dd/yyyy' \r"
            "Currently set to M/D/YY    If you want to change it yourself ... \r\r"
            "   use Settings / Control Panel / Regional Settings / Customise / Date \r"
            "   and change the short date format to 'mm/dd/yyyy'  (ie two 'm's and two 'd's)\r\r"
            "Would you like this software to change it now ? \r");
}

TEST(ReadCompanyInfo, RefusingTheCorrectionEndsTheProgram) {
  Connected c("D/M/YY");
  // Answering No makes the read return false and stores no format.
  c.ui.answers = {Answer::No};
  EXPECT_FALSE(ReadCompanyInfo(*c.state, c.ui));
  EXPECT_EQ(c.locale().stored(), "");
}

TEST(CompanyInfoModel, ShowsAndChangesTheYearEnd) {
  auto state = test::NewState();
  state->DataFileCompanyName = "Test Foods Ltd";
  state->settings.FirstMonth = 1;
  CompanyInfoModel model(*state);
  EXPECT_EQ(model.companyName(), "Test Foods Ltd");
  // The shown month is the one before FirstMonth, so FirstMonth 1 shows December. Choosing March
  // sets FirstMonth to 4.
  EXPECT_EQ(model.shownMonth(), "December");
  model.exit("March");
  EXPECT_TRUE(model.exitOkay());
  EXPECT_EQ(state->settings.FirstMonth, 4);
  model.exit("December");
  EXPECT_EQ(state->settings.FirstMonth, 1);
  // A name that is not a month leaves FirstMonth unchanged, and cancel() makes exitOkay() false.
  model.exit("Smarch");
  EXPECT_EQ(state->settings.FirstMonth, 1);
  model.cancel();
  EXPECT_FALSE(model.exitOkay());
}

}  // namespace
}  // namespace tallis
