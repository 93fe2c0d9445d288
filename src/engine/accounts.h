#pragma once
// The profit-and-loss accounts of the company file and the report group each belongs to.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tallis {

inline constexpr const char* kAccountRangesWrongText = "Account ranges in INI file not correct";

struct Account {
  std::int64_t ID = 0;
  std::string Number;
  std::string Name;
  std::string TypeID;
  std::int64_t Level = 0;
};

// Accounts are numbered from 1 in the order read (ascending account number); 0 means none.
class AccountList {
 public:
  int accountCount() const { return static_cast<int>(accounts_.size()); }
  const Account& at(int index) const { return accounts_[static_cast<size_t>(index - 1)]; }
  // FindAccountByID: the index of the account, or 0.
  int findAccountById(std::int64_t id) const;
  // FindAccount: the first account with exactly this number, or 0.
  int findAccount(const std::string& number) const;
  // Stores the account at the index of its ID, adding it when the ID is new.
  int store(const Account& account);
  void clear();

 private:
  std::vector<Account> accounts_;
  std::unordered_map<std::int64_t, int> byID_;
  std::unordered_map<std::string, int> byNumber_;
};

// The report groups, in report order.
enum class Group { None, Income, Food, Wages, OtherCOS, Expenses, OtherIncome, OtherExpenses };
struct GroupNames {
  const char* code;
  const char* caption;
  const char* total;
};
const GroupNames& NamesOf(Group group);

// How accounts are grouped: the food and wages ranges ("5-1000,5-1999") and the accounts whose
// names the reports mark.
struct AccountRules {
  std::string foodRange, wagesRange;
  std::string freeIssueSales, freeIssuePurchases, serviceFee;
};

// True when both ranges are exactly 13 characters long.
bool AccountRangesValid(const AccountRules& rules);

// What is wrong with the food and wages ranges of the settings against the accounts read: a range
// whose first account comes after its last, or one that holds no account. One text each; the
// ranges themselves are valid (AccountRangesValid).
std::vector<std::string> AccountRangeProblems(const AccountList& accounts,
                                              const AccountRules& rules);

// The group of an account number under the food and wages range settings.
Group ClassifyAccount(const std::string& number, const AccountRules& rules);

// Income accounts (4-xxxx and 8-xxxx) take journal amounts with the sign turned.
bool IsIncomeAccount(const std::string& number);

}  // namespace tallis
