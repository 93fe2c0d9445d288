/*
 * Reads the accounts query into an AccountList, keeping only accounts whose number starts at "4"
 * or above in string order and whose level is above 0. Progress counts every record, whether kept
 * or not.
 */
#include "sources/account_reader.h"

#include "data/query.h"

namespace tallis {

Result<AccountList> ReadAccounts(Connection* connection, const ReadProgress& progress) {
  progress.setCaption(kReadingAccountsCaption);
  auto records = QueryRecords(connection, kAccountsSql);
  if (!records) return records.failure();
  RecordSet& r = **records;
  progress.show(r.recordCount());
  const int id = r.field("AccountID"), number = r.field("AccountNumber"),
            name = r.field("AccountName"), type = r.field("AccountTypeID"),
            level = r.field("AccountLevel");
  AccountList accounts;
  long long seen = 0;
  for (; !r.eof(); r.moveNext()) {
    progress.at(++seen);
    Account a;
    a.ID = r.asInteger(id);
    a.Number = r.asText(number);
    a.Name = r.asText(name);
    a.TypeID = r.asText(type);
    a.Level = r.asInteger(level);
    // This is a one-character string compare: "3-1000" is skipped, "4-1000" is kept, and an empty
    // number never reaches substr.
    if (a.Number.empty() || a.Number.substr(0, 1) < "4" || a.Level <= 0) continue;
    accounts.store(a);
  }
  r.close();
  return accounts;
}

}  // namespace tallis
