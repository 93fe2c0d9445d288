#include "engine/completeness.h"

#include <gtest/gtest.h>

#include "engine/accounts.h"

namespace tallis {
namespace {

const AccountRules kRules{"5-1000,5-1999", "5-2000,5-2999", "", "", ""};

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

Date D(int y, unsigned m, unsigned d) {
  return Date{year{y}, month{m}, day{d}};
}

// Period 8 of 2027: 28/10/2026 to 24/11/2026, the pack run on 02/12/2026. The last seven days are
// 18/11 to 24/11.
CompletenessFacts PeriodEight() {
  CompletenessFacts f;
  f.periodFirst = D(2026, 10, 28);
  f.periodLast = D(2026, 11, 24);
  f.today = D(2026, 12, 2);
  f.yearLast = D(2027, 3, 31);
  f.nextYearWorkbook = "OVKPD2028.xlsx";
  f.sites = {
      {"101", "Harbour", D(2026, 11, 24), true},  // takings on the last day
      {"102", "Station", D(2026, 11, 18), true},  // the first of the seven days still counts
      {"103", "Market", D(2026, 11, 17), false},  // quiet, and no budget
      {"104", "Quay", std::nullopt, true},        // no records at all
  };
  f.accounts = {
      {"4-1000", "Sales", Money::whole(-52000)},
      {"5-0500", "Freight", Money::whole(120)},  // a 5- account below the food range
      {"3-1000", "Drawings", Money::whole(0)},   // no amount: nothing to say
      {"1-2000", "Bank", Money::fromUnits(12345)},
      {"5-2100", "Wages", Money::whole(9000)},
  };
  return f;
}

std::vector<std::pair<FindingKind, std::string>> Subjects(const std::vector<Finding>& findings) {
  std::vector<std::pair<FindingKind, std::string>> subjects;
  for (const auto& f : findings) subjects.emplace_back(f.kind, f.subject);
  return subjects;
}

TEST(Completeness, QuietSitesUngroupedAmountsAndMissingBudgets) {
  const auto findings = CompletenessFindings(PeriodEight(), kRules);
  using K = FindingKind;
  EXPECT_EQ(Subjects(findings), (std::vector<std::pair<K, std::string>>{
                                    {K::QuietSite, "103"},
                                    {K::QuietSite, "104"},
                                    {K::UngroupedAccount, "5-0500"},
                                    {K::UngroupedAccount, "1-2000"},
                                    {K::SiteWithoutBudget, "103"},
                                }));
  EXPECT_EQ(findings[0].text,
            "site 103 Market has no journal records from 2026-11-18 to 2026-11-24 (its last is of "
            "2026-11-17)");
  EXPECT_EQ(findings[3].text,
            "account 1-2000 Bank holds 1.2345 in the period but falls in no report group, so no "
            "report shows it");
}

TEST(Completeness, RecordsEnteredAfterLaterDaysAreBackDated) {
  CompletenessFacts f = PeriodEight();
  f.sites.clear();
  f.accounts.clear();
  f.firstIdAfterPeriod = 5000;  // the first record dated 25/11 or later
  f.periodRecords = {
      {4999, D(2026, 11, 20), "101"},  // entered before: in order
      {5000, D(2026, 11, 24), "101"},  // cannot be: the same record; never counted
      {5001, D(2026, 11, 10), "102"},  // entered after 25/11 was posted
      {5002, D(2026, 11, 25), "102"},  // dated after the period: not the period's
  };
  const auto findings = CompletenessFindings(f, kRules);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].kind, FindingKind::BackDated);
  EXPECT_EQ(findings[0].subject, "5001");
  f.firstIdAfterPeriod.reset();  // nothing dated after the period yet: nothing back-dated
  EXPECT_TRUE(CompletenessFindings(f, kRules).empty());
}

TEST(Completeness, NextYearsWorkbookWithinSixWeeksOfTheYearsEnd) {
  struct Case {
    Date today;
    bool found;
    bool finding;
  } cases[] = {
      {D(2027, 2, 16), false, false},  // 43 days before 31/03
      {D(2027, 2, 17), false, true},   // six weeks before
      {D(2027, 2, 17), true, false},  {D(2027, 3, 31), false, true}, {D(2027, 3, 31), true, false},
  };
  for (const auto& c : cases) {
    CompletenessFacts f = PeriodEight();
    f.sites.clear();
    f.accounts.clear();
    f.today = c.today;
    f.nextYearWorkbookFound = c.found;
    const auto findings = CompletenessFindings(f, kRules);
    EXPECT_EQ(findings.size(), c.finding ? 1u : 0u) << IsoDateText(c.today);
    if (c.finding) {
      EXPECT_EQ(findings[0].kind, FindingKind::NextYearWorkbookMissing);
      EXPECT_EQ(findings[0].subject, "OVKPD2028.xlsx");
    }
  }
}

}  // namespace
}  // namespace tallis
