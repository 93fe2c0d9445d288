/*
 * Tests the report options dialog model. Options builds a fresh state for a report code, with
 * current year 2027 and a period file named for that year, and open() constructs the model and
 * gives it three jobs. The model sets its help context, year list, labels and period choice from
 * the saved settings. exit() checks the choices in order; when they pass, it builds a request with
 * financial-year dates, periods and jobs and saves the choices to the settings. The file buttons
 * write the settings file even when the choice is cancelled.
 */
#include "models/report_options.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/file_routines.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"
#include "support/settings_text.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// Any code other than TRD or BGT is taken as consolidated.
ReportKind KindOf(const std::string& code) {
  return code == "TRD"   ? ReportKind::Trading
         : code == "BGT" ? ReportKind::Budget
                         : ReportKind::Consolidated;
}

// The dialog of a report: settings first, then open() applies the opening rules.
struct Options {
  explicit Options(const std::string& code) : state(test::NewState()), kind(KindOf(code)) {
    state->settings.CurrentYear = 2027;
    // The period file name carries the year, so it matches CurrentYear unless a test changes one
    // of them.
    state->settings.OVKPDFile = "OVKPD2027.xlsx";
  }
  void open() {
    // emplace rebuilds the model on each call; the jobs are then replaced with three known
    // entries, none of them selected.
    model.emplace(*state, ui, kind);
    model->jobs = {
        {"A1 Site A", "A1", false}, {"B2 Site B", "B2", false}, {"C3 Site C", "C3", false}};
  }
  std::unique_ptr<AppState> state;
  ScriptedUi ui;
  ReportKind kind;
  std::optional<ReportOptionsModel> model;
};

TEST(ReportOptions, OpensByReportCode) {
  Options trd("TRD");
  trd.state->settings.SavedYear = "2028";
  trd.state->settings.SavedFormat = "AB";
  trd.state->settings.SavedRange = "CMB";
  trd.open();
  EXPECT_EQ(trd.model->helpContext, 30);
  // The saved year 2028 is listed before the current year 2027.
  EXPECT_EQ(trd.model->choices.yearItems, (std::vector<std::string>{"2028", "2027"}));
  EXPECT_EQ(trd.model->choices.yearText, "2028");
  EXPECT_EQ(trd.model->foodRangeLabel, "5-1000  to  5-1999");
  EXPECT_EQ(trd.model->wagesRangeLabel, "5-2000  to  5-2999");
  EXPECT_FALSE(trd.model->combinedVisible);
  EXPECT_EQ(trd.model->choices.option, PeriodRange::Month);  // CMB is only for BGT
  EXPECT_TRUE(trd.model->formatEnabled);
  EXPECT_TRUE(trd.model->choices.actualPlusBudget);
  EXPECT_FALSE(trd.model->choices.consolidate);

  Options bgt("BGT");
  bgt.state->settings.SavedRange = "CMB";
  // A saved year of 1999 is not used; the current year 2027 is shown instead.
  bgt.state->settings.SavedYear = "1999";
  bgt.open();
  EXPECT_EQ(bgt.model->helpContext, 40);
  EXPECT_EQ(bgt.model->choices.yearText, "2027");
  EXPECT_TRUE(bgt.model->combinedVisible);
  EXPECT_EQ(bgt.model->choices.option, PeriodRange::Combined);
  EXPECT_FALSE(bgt.model->formatEnabled);

  Options cons("CONS");
  cons.state->settings.SavedRange = "YTD";
  cons.open();
  EXPECT_EQ(cons.model->helpContext, 50);
  EXPECT_TRUE(cons.model->choices.consolidate);
  // Consolidated with a saved YTD range opens with the twelfth period ticked.
  EXPECT_TRUE(cons.model->choices.periods[11]);
  EXPECT_EQ(cons.model->choices.option, PeriodRange::YearToDate);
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
  // Each case leaves one check failing. Only the message of the first failing check is shown, in
  // the order jobs, period file year, period.
  for (const auto& c : cases) {
    Options o("BGT");
    o.state->settings.OVKPDFile = c.periodFile;
    o.open();
    // Selecting job B2 at index 1 makes it the only job in the request.
    if (c.jobs) o.model->jobs[1].selected = true;
    if (c.period) o.model->choices.periods[4] = true;
    const bool closed = o.model->exit();
    if (!c.message) {
      EXPECT_TRUE(closed);
      EXPECT_TRUE(o.ui.messages.empty());
      ASSERT_TRUE(o.model->request);
      EXPECT_EQ(o.model->request->jobNumbers, std::vector<std::string>{"B2"});
      continue;
    }
    // A refused exit builds no request.
    EXPECT_FALSE(o.model->request);
    EXPECT_FALSE(closed) << c.message;
    ASSERT_EQ(o.ui.messages.size(), 1u);
    EXPECT_EQ(o.ui.messages[0].text, c.message);
  }
  Options period("BGT");
  period.state->settings.OVKPDFile = "OVKPD2026.xlsx";
  period.open();
  period.model->jobs[0].selected = true;
  period.model->exit();
  // The period file mismatch message is titled Period File.
  EXPECT_EQ(period.ui.messages[0].title, "Period File");
}

TEST(ReportOptions, FinancialYearDatesInBothDateOrders) {
  struct Case {
    int firstMonth;
    const char* year;
    DateOrder order;
    const char* start;
    const char* end;
  } cases[] = {
      {4, "2009", DateOrder::DayFirst, "01/04/2008", "31/03/2009"},
      {4, "2009", DateOrder::MonthFirst, "04/01/2008", "03/31/2009"},
      {1, "2027", DateOrder::DayFirst, "01/01/2027", "31/12/2027"},
      {12, "2027", DateOrder::DayFirst, "01/12/2026", "30/11/2027"},
      {3, "2028", DateOrder::DayFirst, "01/03/2027", "29/02/2028"},  // leap year: the real last day
      {3, "2027", DateOrder::MonthFirst, "03/01/2026", "02/28/2027"},
  };
  // Worked: first month 4 with year 2009 runs from 1 April 2008 to 31 March 2009, so the named
  // year is the year the financial year ends in. First month 1 keeps both dates in the same year.
  for (const auto& c : cases) {
    Options o("TRD");
    o.state->settings.FirstMonth = static_cast<std::int16_t>(c.firstMonth);
    // The period file is renamed to match the typed year so that the exit check passes.
    o.state->settings.OVKPDFile = std::string("OVKPD") + c.year + ".xlsx";
    o.open();
    o.model->choices.yearText = c.year;
    o.model->jobs[0].selected = true;
    o.model->choices.periods[0] = true;
    ASSERT_TRUE(o.model->exit()) << c.year;
    // DateText puts the day or the month first as asked, with a two-digit day and month.
    EXPECT_EQ(DateText(o.model->request->yearStart, c.order), c.start) << c.firstMonth;
    EXPECT_EQ(DateText(o.model->request->yearEnd, c.order), c.end) << c.firstMonth;
  }
}

TEST(ReportOptions, PeriodsByRange) {
  struct Case {
    const char* code;
    PeriodRange option;
    PeriodRange range;
    const char* saved;
    int first, last;
  } cases[] = {{"BGT", PeriodRange::YearToDate, PeriodRange::YearToDate, "YTD", 1, 7},
               {"BGT", PeriodRange::Month, PeriodRange::Month, "MTH", 7, 7},
               {"BGT", PeriodRange::Combined, PeriodRange::Combined, "CMB", 7, 7},
               {"TRD", PeriodRange::Combined, PeriodRange::Month, "MTH", 7, 7}};
  for (const auto& c : cases) {
    Options o(c.code);
    o.open();
    // On a trading report Combined is not kept, so the request range and the saved code fall back
    // to Month.
    o.model->choosePeriodOption(c.option);
    o.model->jobs[0].selected = true;
    // Ticking periods 3 and 7 makes 7 the highest. Year to date then covers 1 to 7, while month
    // and combined keep only 7.
    o.model->choices.periods[2] = o.model->choices.periods[6] = true;
    ASSERT_TRUE(o.model->exit());
    EXPECT_EQ(o.model->request->highestPeriod, 7);
    EXPECT_EQ(o.model->request->range, c.range);
    for (int n = 1; n <= 12; ++n)
      EXPECT_EQ(o.model->request->periods[static_cast<size_t>(n - 1)], n >= c.first && n <= c.last)
          << c.saved << " period " << n;
    // The range is saved as its three-letter code.
    EXPECT_EQ(o.state->settings.SavedRange, c.saved);
  }
}

TEST(ReportOptions, TradingFormatNewPagesAndCancel) {
  Options o("TRD");
  o.open();
  o.model->choosePeriodOption(PeriodRange::Month);
  // Choosing Month disables the format choice, and choosing year to date enables it again.
  EXPECT_FALSE(o.model->formatEnabled);
  o.model->choosePeriodOption(PeriodRange::YearToDate);
  EXPECT_TRUE(o.model->formatEnabled);
  o.model->choices.actualPlusBudget = true;
  o.model->choices.newPages = true;
  // all() selects every job, so the request lists all three.
  o.model->all();
  o.model->choices.periods[11] = true;
  ASSERT_TRUE(o.model->exit());
  EXPECT_EQ(o.model->request->format, TradingFormat::ActualPlusBudget);
  EXPECT_EQ(o.state->settings.SavedFormat, "AB");
  // New pages is saved as -1 for true.
  EXPECT_EQ(o.state->settings.NewPageFlag, -1);
  EXPECT_EQ(o.state->settings.SavedYear, "2027");
  EXPECT_EQ(o.model->request->jobNumbers, (std::vector<std::string>{"A1", "B2", "C3"}));
  EXPECT_TRUE(o.model->request->newPages);

  Options c("TRD");
  c.open();
  c.model->cancel();
  EXPECT_FALSE(c.model->request);
}

TEST(ReportOptions, ChoosingTheBudgetFileSavesTheSettings) {
  test::TempFolder folder;
  Options o("TRD");
  o.state->SettingsPath = folder / "TallisReports.Ini";
  o.state->ExcelVersion = 2007;
  o.open();
  // The scripted open dialog cancels first, then returns a budget file in the temp folder.
  o.ui.openFiles = {std::nullopt, (folder / "Budget2027.xlsx").string()};
  o.model->budgetFileClick();  // cancelled: the settings are written as they stand
  EXPECT_EQ(o.state->settings.BudgetFile, "");
  EXPECT_EQ(o.model->budgetFileLabel, "");
  EXPECT_EQ(test::ReadFile(folder / "TallisReports.Ini"),
            test::WithSettingLines(test::kWrittenDefaultSettings,
                                   {"CurrentYear=2027", "OVKPDFile=OVKPD2027.xlsx"}));
  o.model->budgetFileClick();
  EXPECT_EQ(o.state->settings.BudgetFile, "Budget2027.xlsx");
  // The budget path keeps a trailing separator, and the file name is stored separately.
  EXPECT_EQ(o.state->settings.BudgetPath, folder.path().string() + kSeparator);
  EXPECT_EQ(o.model->budgetFileLabel, "Budget2027.xlsx");
  // With version 2007 the open dialog offers .XLSX files.
  EXPECT_EQ(o.ui.openRequests[0].filter, "Excel files (*.XLSX)|*.XLSX|All files (*.*)|*.*");
  EXPECT_NE(test::ReadFile(folder / "TallisReports.Ini").find("BudgetFile=Budget2027.xlsx\r\n"),
            std::string::npos);
}

TEST(ReportOptions, ACancelledPeriodFileChoiceStillSavesTheSettings) {
  test::TempFolder folder;
  Options o("BGT");
  o.state->SettingsPath = folder / "TallisReports.Ini";
  o.open();
  o.ui.openFiles = {std::nullopt};
  o.model->periodFileClick();
  // A cancelled period file choice keeps the current file and its label.
  EXPECT_EQ(o.state->settings.OVKPDFile, "OVKPD2027.xlsx");
  EXPECT_EQ(o.model->periodFileLabel, "OVKPD2027.xlsx");
  EXPECT_NE(test::ReadFile(folder / "TallisReports.Ini").find("OVKPDFile=OVKPD2027.xlsx\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace tallis
