#pragma once
// The built-in engine's side of streaming: a statement's rows read in place as typed values, and
// further read-only handles on the same company file for readers on other threads.
#include <sqlite3.h>

#include <string>

#include "data/row_stream.h"

namespace tallis {

// Steps the prepared statement to its end, handing over each row; the last step's result,
// SQLITE_DONE when every row was handed over. Otherwise (a lock held too long, a damaged page)
// the rows already handed over are no result.
[[nodiscard]] int StreamStatement(sqlite3_stmt* statement, const RowHandler& take);

// A new handle on the company file at `uri` (as attached by the first connection), attached as
// MYOB and limited to reading; nullptr when it cannot be opened.
sqlite3* OpenCompanyReader(const std::string& uri);

}  // namespace tallis
