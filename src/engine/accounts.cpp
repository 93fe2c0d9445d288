/*
 * Keeps the company file's accounts in a list numbered from 1, with two hash indexes that map an
 * account's ID and its number to that position. It also sorts account numbers into report groups.
 * store() both appends and replaces, and it is the only writer of the private indexes, so all
 * three stay in step only through it; clear() empties them together. ClassifyAccount reads the
 * food and wages ranges as their first and last six characters and compares account numbers to
 * those bounds as strings. AccountRangeProblems checks the same bounds against the stored
 * accounts.
 */
#include "engine/accounts.h"

namespace tallis {

int AccountList::findAccountById(std::int64_t id) const {
  auto it = byID_.find(id);
  return it == byID_.end() ? 0 : it->second;
}

int AccountList::findAccount(const std::string& number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? 0 : it->second;
}

// A known ID keeps its index and its entry is overwritten in place. A new ID is appended, so its
// index is the new count: the third account stored gets 3.
int AccountList::store(const Account& account) {
  int index = findAccountById(account.ID);
  if (index == 0) {
    accounts_.push_back(account);
    index = accountCount();
    byID_.emplace(account.ID, index);
  } else {
    accounts_[static_cast<size_t>(index - 1)] = account;
  }
  byNumber_.emplace(account.Number, index);  // the first of equal numbers stays
  return index;
}

void AccountList::clear() {
  accounts_.clear();
  byID_.clear();
  byNumber_.clear();
}

const GroupNames& NamesOf(Group group) {
  static const GroupNames names[] = {
      {"", "", ""},
      {"Income", "Income", "Total Income"},
      {"Food", "Food", "Total Food"},
      {"Wages", "Wages", "Total Wages"},
      {"OtherCOS", "Other Costs of Sale", "Total Other Costs of Sale"},
      {"Expenses", "Expenses", "Total Expenses"},
      {"OtherIncome", "Other Income", "Total Other Income"},
      {"OtherExpenses", "Other Expenses", "Total Other Expenses"},
  };
  // The table follows the enum's order, so the enum value is the row; Group::None gets the row of
  // empty strings.
  return names[static_cast<int>(group)];
}

bool AccountRangesValid(const AccountRules& s) {
  return s.foodRange.size() == 13 && s.wagesRange.size() == 13;
}

std::vector<std::string> AccountRangeProblems(const AccountList& accounts, const AccountRules& s) {
  std::vector<std::string> problems;
  const struct {
    const char* name;
    const std::string& range;
  } ranges[] = {{"food", s.foodRange}, {"wages", s.wagesRange}};
  for (const auto& r : ranges) {
    // A range shorter than six characters is skipped, because there are not six characters to take
    // for each bound.
    if (r.range.size() < 6) continue;
    // The bounds are the first and last six characters, so "5-1000,5-1999" gives 5-1000 and
    // 5-1999, and these are compared as strings.
    const std::string low = r.range.substr(0, 6), high = r.range.substr(r.range.size() - 6);
    const std::string named =
        std::string("The ") + r.name + " account range in the settings (" + r.range + ") ";
    if (low > high) {
      problems.push_back(named + "is reversed: it holds no account, so " + r.name +
                         " costs are reported in no " + r.name + " group.");
      continue;
    }
    bool any = false;
    // The loop stops at the first account inside the bounds, so only a range that holds no account
    // yields a problem.
    for (int i = 1; i <= accounts.accountCount() && !any; ++i)
      any = accounts.at(i).Number >= low && accounts.at(i).Number <= high;
    if (!any) problems.push_back(named + "matches no account of the company file.");
  }
  return problems;
}

Group ClassifyAccount(const std::string& n, const AccountRules& s) {
  if (n.empty()) return Group::None;
  switch (n[0]) {
    case '4':
      return Group::Income;
    case '6':
      return Group::Expenses;
    case '8':
      return Group::OtherIncome;
    case '9':
      return Group::OtherExpenses;
    case '5':
      break;
    default:
      return Group::None;
  }
  // The bounds are taken as in AccountRangeProblems, except that a range shorter than six
  // characters gets an empty high bound.
  const std::string foodLow = s.foodRange.substr(0, 6);
  const std::string foodHigh =
      s.foodRange.size() >= 6 ? s.foodRange.substr(s.foodRange.size() - 6) : "";
  const std::string wagesLow = s.wagesRange.substr(0, 6);
  const std::string wagesHigh =
      s.wagesRange.size() >= 6 ? s.wagesRange.substr(s.wagesRange.size() - 6) : "";
  Group g = Group::None;
  // The checks run in this order, so an account in both ranges ends as Wages. Any 5- account above
  // the wages high bound ends as OtherCOS, even when it lies in the food range.
  if (n >= foodLow && n <= foodHigh) g = Group::Food;
  if (n >= wagesLow && n <= wagesHigh) g = Group::Wages;
  if (n > wagesHigh && n < "6-0000") g = Group::OtherCOS;
  return g;
}

bool IsIncomeAccount(const std::string& number) {
  return !number.empty() && (number[0] == '4' || number[0] == '8');
}

}  // namespace tallis
