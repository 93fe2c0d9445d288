/*
 * Runs five independent checks over facts gathered elsewhere and appends their findings to one
 * list. Each check adds its findings in the order of the facts it walks. The checks share only the
 * read-only facts and the output vector, and the account check also takes the grouping rules.
 * Dates become day counts, either to step back a week or to count the days left in the year.
 */
#include "engine/completeness.h"

#include <algorithm>

#include "engine/accounts.h"

namespace tallis {
namespace {

std::int64_t Days(Date d) {
  return DaysFromDate(d);
}

void QuietSites(const CompletenessFacts& f, std::vector<Finding>& out) {
  // The quiet window is the period's last seven days inclusive: a period ending on day 31 starts
  // it on day 25.
  const Date weekFirst = DateFromDays(Days(f.periodLast) - (kQuietDays - 1));
  for (const auto& site : f.sites) {
    // A site with no record at all is always reported, and its text then names no last record.
    if (site.lastRecord && *site.lastRecord >= weekFirst) continue;
    std::string text = "site " + site.number + " " + site.name + " has no journal records from " +
                       IsoDateText(weekFirst) + " to " + IsoDateText(f.periodLast);
    if (site.lastRecord) text += " (its last is of " + IsoDateText(*site.lastRecord) + ")";
    out.push_back({FindingKind::QuietSite, site.number, text});
  }
}

void UngroupedAccounts(const CompletenessFacts& f, const AccountRules& rules,
                       std::vector<Finding>& out) {
  for (const auto& account : f.accounts) {
    // Zero totals are skipped, so an ungrouped account is reported only when it holds money in the
    // period.
    if (account.amount.isZero() || ClassifyAccount(account.number, rules) != Group::None) continue;
    out.push_back({FindingKind::UngroupedAccount, account.number,
                   "account " + account.number + " " + account.name + " holds " +
                       account.amount.toString() +
                       " in the period but falls in no report group, so no report shows it"});
  }
}

void SitesWithoutBudget(const CompletenessFacts& f, std::vector<Finding>& out) {
  for (const auto& site : f.sites)
    if (!site.hasBudget)
      out.push_back({FindingKind::SiteWithoutBudget, site.number,
                     "site " + site.number + " " + site.name + " has no budget"});
}

void BackDated(const CompletenessFacts& f, std::vector<Finding>& out) {
  // Without any record dated after the period there is no ID to compare against, so no record is
  // reported as back-dated.
  if (!f.firstIdAfterPeriod) return;
  for (const auto& record : f.periodRecords) {
    if (record.date < f.periodFirst || record.date > f.periodLast) continue;
    // Only IDs above the lowest ID dated after the period are reported; an equal ID is not.
    if (record.id <= *f.firstIdAfterPeriod) continue;
    out.push_back({FindingKind::BackDated, std::to_string(record.id),
                   "journal record " + std::to_string(record.id) + " of site " + record.siteNumber +
                       " is dated " + IsoDateText(record.date) +
                       " in the period but was entered after records dated later (back-dated)"});
  }
}

void NextYearWorkbook(const CompletenessFacts& f, std::vector<Finding>& out) {
  if (f.nextYearWorkbookFound) return;
  // This is negative once today is past the year's end, and that case still warns.
  const std::int64_t left = Days(f.yearLast) - Days(f.today);
  // With the 42-day setting, 43 days left gives no finding and 42 days left gives one.
  if (left > kNextYearWarningDays) return;
  out.push_back({FindingKind::NextYearWorkbookMissing, f.nextYearWorkbook,
                 "the period workbook of the next year, " + f.nextYearWorkbook +
                     ", is missing and the year ends on " + IsoDateText(f.yearLast)});
}

}  // namespace

std::vector<Finding> CompletenessFindings(const CompletenessFacts& facts,
                                          const AccountRules& rules) {
  std::vector<Finding> findings;
  QuietSites(facts, findings);
  UngroupedAccounts(facts, rules, findings);
  SitesWithoutBudget(facts, findings);
  BackDated(facts, findings);
  NextYearWorkbook(facts, findings);
  return findings;
}

}  // namespace tallis
