#include "sources/account_reader.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/open_connection.h"

namespace tallis {

bool ReadAccounts(AppState& state, Ui& ui, AccountList& accounts) {
  ui.progressCaption(kReadingAccountsCaption);
  auto records = OpenRecordSet(state, ui, kAccountsSql);
  if (!records) return false;
  RecordSet& r = *records;
  ui.progressRange(0, r.RecordCount());
  ui.progressShow();
  const int id = r.field("AccountID"), number = r.field("AccountNumber"),
            name = r.field("AccountName"), type = r.field("AccountTypeID"),
            level = r.field("AccountLevel");
  long long seen = 0;
  for (; !r.eof(); r.MoveNext()) {
    ui.progressValue(++seen);
    Account a;
    a.ID = r.asInteger(id);
    a.Number = r.asText(number);
    a.Name = r.asText(name);
    a.TypeID = r.asText(type);
    a.Level = r.asInteger(level);
    if (a.Number.empty() || a.Number.substr(0, 1) < "4" || a.Level <= 0) continue;
    accounts.store(a);
  }
  r.Close();
  return true;
}

}  // namespace tallis
