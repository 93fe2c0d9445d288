#pragma once
// Reading the profit-and-loss accounts out of the company file.
#include "engine/accounts.h"

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kAccountsSql =
    "SELECT AccountID, ParentAccountID, AccountNumber, AccountName, AccountTypeID, AccountLevel, "
    "CurrencyExchangeAccountID  FROM MYOB.Accounts ORDER BY AccountNumber ;";
inline constexpr const char* kReadingAccountsCaption = "Reading Accounts ...";

// Loads the accounts of classes 4 and above with a level above 0, showing progress. False when
// the query failed, its message shown: a report without its accounts must stop.
[[nodiscard]] bool ReadAccounts(AppState& state, Ui& ui, AccountList& accounts);

}  // namespace tallis
