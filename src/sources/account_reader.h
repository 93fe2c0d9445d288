#pragma once
// Reading the profit-and-loss accounts out of the company file.
#include "engine/accounts.h"
#include "platform/result.h"
#include "sources/read_progress.h"

namespace tallis {

class Connection;

inline constexpr const char* kAccountsSql =
    "SELECT AccountID, ParentAccountID, AccountNumber, AccountName, AccountTypeID, AccountLevel, "
    "CurrencyExchangeAccountID  FROM MYOB.Accounts ORDER BY AccountNumber ;";
inline constexpr const char* kReadingAccountsCaption = "Reading Accounts ...";

// The accounts of classes 4 and above with a level above 0; a Failure when the query failed: a
// report without its accounts must stop.
Result<AccountList> ReadAccounts(Connection* connection, const ReadProgress& progress = {});

}  // namespace tallis
