// What a report takes from the run's state: the paper, the page lengths, the debug dates.
#include "models/report_context_of.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/app_state.h"
#include "core/settings.h"
#include "support/company_fixture.h"
#include "support/scripted_ui.h"

namespace tallis {
namespace {

TEST(ReportContext, PaperFromTheLocaleElseTheCompanysCountry) {
  struct Case {
    std::optional<PaperSize> locale;
    const char* country;
    PaperSize paper;
  } cases[] = {
      {std::nullopt, "New Zealand", PaperSize::A4},
      {std::nullopt, "United States", PaperSize::Letter},
      {std::nullopt, "Canada", PaperSize::Letter},
      {std::nullopt, "", PaperSize::A4},                      // nothing known: A4
      {PaperSize::Letter, "New Zealand", PaperSize::Letter},  // the locale's word comes first
      {PaperSize::A4, "United States", PaperSize::A4},
  };
  for (const auto& k : cases) {
    auto state = test::NewState();
    // The fixed locale source gives a date format and the locale's paper. When it gives none, the
    // company's country decides.
    state->Locale = std::make_unique<FixedLocaleSource>("DD/MM/YYYY", k.locale);
    state->DataFileCountry = k.country;
    EXPECT_EQ(PaperFor(*state), k.paper) << k.country;
    // The report context carries the same paper that PaperFor gives.
    EXPECT_EQ(ReportContextOf(*state).style.print.paper, k.paper) << k.country;
  }
  auto noLocale = test::NewState();
  // With no locale source at all the country decides, and the short form USA still counts as
  // Letter.
  noLocale->Locale.reset();
  noLocale->DataFileCountry = "USA";
  EXPECT_EQ(PaperFor(*noLocale), PaperSize::Letter);
}

TEST(ReportContext, PageLengths) {
  Settings s;
  // With PTLines 0 the lengths come from the body font alone. Each point of font costs 5 portrait
  // lines, landscape is 17 shorter in every row, and font 0 gives the same lengths as 9.
  s.PTLines = 0;
  for (auto [font, portrait, landscape] :
       {std::tuple{8, 75, 58}, {9, 70, 53}, {10, 65, 48}, {0, 70, 53}}) {
    s.BodyFont = static_cast<std::int16_t>(font);
    EXPECT_EQ(PageLengthsFor(s).portrait, portrait);
    EXPECT_EQ(PageLengthsFor(s).landscape, landscape);
  }
}

TEST(ReportContext, TheDebugSettingShowsTheDatesRead) {
  ScriptedUi ui;
  using namespace std::chrono;
  const Date from = year(2025) / November / 1, to = year(2026) / February / 28;
  ReportContext context;
  ShowReadDates(context, ui, from, to);
  // showReadDates is off by default, so nothing is shown.
  EXPECT_TRUE(ui.messages.empty());
  context.showReadDates = true;
  ShowReadDates(context, ui, from, to);
  ASSERT_EQ(ui.messages.size(), 1u);
  // Dates are written year-month-day, and the line ends with CR LF.
  EXPECT_EQ(ui.messages[0].text, "sODBCFromDate = 2025-11-01 sODBCToDate = 2026-02-28\r\n");
}

}  // namespace
}  // namespace tallis
