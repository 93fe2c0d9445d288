/*
 * Drives ReportOptionsModel with no window. A ScriptedUi records each message and supplies the
 * scripted replies to file choices. The Options fixture builds a state with a report code, date
 * order, year 2027 and a matching period file, together with three jobs and a selection vector
 * that the model fills in. Each test calls open before setting choices, then calls exit, cancel or
 * a file click. It reads back the model's fields, the state's settings and any settings file
 * written.
 */
#include "ui/report_options.h"

#include <gtest/gtest.h>

#include "core/settings_file.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The model is declared last because it is built from references to ui and selection. Members are
// initialised in declaration order, so both exist by then.
struct Options {
  explicit Options(const std::string& code, const std::string& order = "DMY")
      : state(test::NewState()), model(*state, ui, selection) {
    state->ReportCode = code;
    state->DateOrder = order;
    state->settings.CurrentYear = 2027;
    state->settings.OVKPDFile = "OVKPD2027.xlsx";
    model.CurrentArray = code;
    model.LstGroup = {{"A1 Site A", 1, false, "A1"},
                      {"B2 Site B", 2, false, "B2"},
                      {"C3 Site C", 3, false, "C3"}};
    // The entries are indexed by job number. Jobs are numbered 1 to 3, so four entries are needed
    // and entry 0 stays unused.
    selection.assign(4, false);
  }
  std::unique_ptr<AppState> state;
  ScriptedUi ui;
  std::vector<bool> selection;
  ReportOptionsModel model;
};

TEST(ReportOptions, OpensByReportCode) {
  Options trd("TRD");
  trd.state->settings.SavedYear = "2028";
  trd.state->settings.SavedFormat = "AB";
  trd.state->settings.SavedRange = "CMB";
  trd.model.open();
  EXPECT_EQ(trd.model.helpContext, 30);
  // A saved year of 2028 is listed before the current 2027 and is chosen.
  EXPECT_EQ(trd.model.CmbYearItems, (std::vector<std::string>{"2028", "2027"}));
  EXPECT_EQ(trd.model.CmbYear, "2028");
  EXPECT_EQ(trd.model.LblFood, "5-1000  to  5-1999");
  EXPECT_EQ(trd.model.LblWages, "5-2000  to  5-2999");
  EXPECT_FALSE(trd.model.combinedVisible);
  EXPECT_EQ(trd.model.periodOption, PeriodOption::Single);  // CMB is only for BGT
  EXPECT_TRUE(trd.model.optBgtEnabled);
  EXPECT_TRUE(trd.model.actualPlusBudget);
  EXPECT_FALSE(trd.model.ChkCons);

  Options bgt("BGT");
  bgt.state->settings.SavedRange = "CMB";
  bgt.state->settings.SavedYear = "1999";
  bgt.model.open();
  EXPECT_EQ(bgt.model.helpContext, 40);
  // A saved year of 1999 is not used; the choice falls back to the current year.
  EXPECT_EQ(bgt.model.CmbYear, "2027");
  EXPECT_TRUE(bgt.model.combinedVisible);
  EXPECT_EQ(bgt.model.periodOption, PeriodOption::Combined);
  EXPECT_FALSE(bgt.model.optActEnabled);

  Options cons("CONS");
  cons.state->settings.SavedRange = "YTD";
  cons.model.open();
  EXPECT_EQ(cons.model.helpContext, 50);
  EXPECT_TRUE(cons.model.ChkCons);
  // A saved YTD range opens with the last of the twelve periods marked.
  EXPECT_TRUE(cons.model.LstPeriods[11]);
  EXPECT_EQ(cons.model.periodOption, PeriodOption::YearToDate);
}

TEST(ReportOptions, ExitChecksInOrder) {
  struct Case {
    bool jobs;
    const char* periodFile;
    bool period;
    const char* message;
  } cases[] = {
      {false, "OVKPD2027.xlsx", true, "Please select an entry or Cancel"},
      {true, "OVKPD2026.xlsx", true,
       "The OVK Period file does not match the chosen year.\r\n \r\n"},
      {true, "OVKPD2027.xlsx", false, "Please select a Period number or Cancel"},
      {true, "OVKPD2027.xlsx", true, nullptr},
  };
  for (const auto& c : cases) {
    Options o("BGT");
    o.state->settings.OVKPDFile = c.periodFile;
    o.model.open();
    // LstGroup[1] is job number 2, which is why selection[2] is set on success.
    if (c.jobs) o.model.LstGroup[1].selected = true;
    if (c.period) o.model.LstPeriods[4] = true;
    const bool closed = o.model.exit();
    // Set even when exit refuses.
    EXPECT_TRUE(o.model.OptionsOkay);
    if (!c.message) {
      EXPECT_TRUE(closed);
      EXPECT_TRUE(o.ui.messages.empty());
      EXPECT_TRUE(o.selection[2]);
      continue;
    }
    EXPECT_FALSE(closed) << c.message;
    ASSERT_EQ(o.ui.messages.size(), 1u);
    EXPECT_EQ(o.ui.messages[0].text, c.message);
  }
  Options period("BGT");
  period.state->settings.OVKPDFile = "OVKPD2026.xlsx";
  period.model.open();
  period.model.LstGroup[0].selected = true;
  period.model.exit();
  EXPECT_EQ(period.ui.messages[0].title, "Period File");
}

TEST(ReportOptions, FinancialYearDatesInBothDateOrders) {
  struct Case {
    int firstMonth;
    const char* year;
    const char* order;
    const char* start;
    const char* end;
  } cases[] = {
      {4, "2009", "DMY", "01/04/2008", "31/03/2009"},
      {4, "2009", "MDY", "04/01/2008", "03/31/2009"},
      {1, "2027", "DMY", "01/01/2027", "31/12/2027"},
      {12, "2027", "DMY", "01/12/2026", "30/11/2027"},
      {3, "2028", "DMY", "01/03/2027", "29/02/2028"},  // leap year: the real last day
      {3, "2027", "MDY", "03/01/2026", "02/28/2027"},
  };
  for (const auto& c : cases) {
    Options o("TRD", c.order);
    o.state->settings.FirstMonth = static_cast<std::int16_t>(c.firstMonth);
    // The period file's name must match the chosen year, or exit refuses before any dates are set.
    o.state->settings.OVKPDFile = std::string("OVKPD") + c.year + ".xlsx";
    o.model.open();
    o.model.CmbYear = c.year;
    o.model.LstGroup[0].selected = true;
    o.model.LstPeriods[0] = true;
    ASSERT_TRUE(o.model.exit()) << c.year;
    EXPECT_EQ(o.model.YearStartDate, c.start) << c.firstMonth << c.order;
    EXPECT_EQ(o.model.YearEndDate, c.end) << c.firstMonth << c.order;
    EXPECT_EQ(o.model.RangeStartDate, c.start);
    EXPECT_EQ(o.model.RangeEndDate, c.end);
  }
}

TEST(ReportOptions, PeriodsByRange) {
  struct Case {
    const char* code;
    PeriodOption option;
    const char* range;
    int first, last;
  } cases[] = {{"BGT", PeriodOption::YearToDate, "YTD", 1, 7},
               {"BGT", PeriodOption::Single, "MTH", 7, 7},
               {"BGT", PeriodOption::Combined, "CMB", 7, 7}};
  for (const auto& c : cases) {
    Options o(c.code);
    o.model.open();
    o.model.choosePeriodOption(c.option);
    o.model.LstGroup[0].selected = true;
    // Periods 3 and 7 are chosen. YTD marks periods 1 to 7, while single and combined mark only 7,
    // and the range is saved.
    o.model.LstPeriods[2] = o.model.LstPeriods[6] = true;
    ASSERT_TRUE(o.model.exit());
    EXPECT_EQ(o.model.HighestPeriod, 7);
    EXPECT_EQ(o.model.PeriodRange, c.range);
    for (int n = 1; n <= 12; ++n)
      EXPECT_EQ(o.model.PeriodSelected[static_cast<size_t>(n - 1)], n >= c.first && n <= c.last)
          << c.range << " period " << n;
    EXPECT_EQ(o.state->settings.SavedRange, c.range);
  }
}

TEST(ReportOptions, TradingFormatNewPagesAndCancel) {
  Options o("TRD");
  o.model.open();
  o.model.choosePeriodOption(PeriodOption::Single);
  // A single period disables the actual/budget frame, which year to date enables again.
  EXPECT_FALSE(o.model.frmActBgtEnabled);
  o.model.choosePeriodOption(PeriodOption::YearToDate);
  EXPECT_TRUE(o.model.frmActBgtEnabled);
  o.model.actualPlusBudget = true;
  o.model.ChkNewPage = true;
  o.model.all();
  o.model.LstPeriods[11] = true;
  ASSERT_TRUE(o.model.exit());
  EXPECT_EQ(o.model.ReportFormat, "AB");
  EXPECT_EQ(o.state->settings.SavedFormat, "AB");
  // A checked new-page box is saved as -1.
  EXPECT_EQ(o.state->settings.NewPageFlag, -1);
  EXPECT_EQ(o.state->settings.SavedYear, "2027");
  // all() selects every job, so entries 1 to 3 are set and entry 0 is not.
  EXPECT_EQ(o.selection, (std::vector<bool>{false, true, true, true}));

  Options c("TRD");
  c.model.open();
  c.model.cancel();
  EXPECT_FALSE(c.model.OptionsOkay);
}

TEST(ReportOptions, ChoosingTheBudgetFileSavesTheSettings) {
  test::TempFolder folder;
  Options o("TRD");
  o.state->SettingsPath = folder / "TallisReports.Ini";
  o.state->ExcelVersion = 2007;
  o.model.open();
  o.ui.openFiles = {std::nullopt, (folder / "Budget2027.xlsx").string()};
  // The first scripted reply cancels the choice. The budget file stays empty, but the settings
  // file is still written with the current settings' bytes.
  o.model.budgetFileClick();  // cancelled: the settings are written as they stand
  EXPECT_EQ(o.state->settings.BudgetFile, "");
  EXPECT_EQ(o.model.LblBgtFile, "");
  EXPECT_EQ(test::ReadFile(folder / "TallisReports.Ini"), SettingsFileBytes(o.state->settings));
  o.model.budgetFileClick();
  EXPECT_EQ(o.state->settings.BudgetFile, "Budget2027.xlsx");
  // The path is saved as the chosen file's folder with a trailing "/", and the name separately.
  EXPECT_EQ(o.state->settings.BudgetPath, folder.path().string() + "/");
  EXPECT_EQ(o.model.LblBgtFile, "Budget2027.xlsx");
  EXPECT_EQ(o.ui.openRequests[0].filter, "Excel files (*.XLSX)|*.XLSX|All files (*.*)|*.*");
  EXPECT_NE(test::ReadFile(folder / "TallisReports.Ini").find("BudgetFile=Budget2027.xlsx\r\n"),
            std::string::npos);
}

TEST(ReportOptions, ACancelledPeriodFileChoiceStillSavesTheSettings) {
  test::TempFolder folder;
  Options o("BGT");
  o.state->SettingsPath = folder / "TallisReports.Ini";
  o.model.open();
  o.ui.openFiles = {std::nullopt};
  // The only reply cancels the choice. The period file stays as it was, and the settings file is
  // still written.
  o.model.periodFileClick();
  EXPECT_EQ(o.state->settings.OVKPDFile, "OVKPD2027.xlsx");
  EXPECT_EQ(o.model.LblPDFile, "OVKPD2027.xlsx");
  EXPECT_NE(test::ReadFile(folder / "TallisReports.Ini").find("OVKPDFile=OVKPD2027.xlsx\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace tallis
