#pragma once
// One statement run on the company file, its failure told in the user's words.
#include <memory>
#include <string>

#include "data/record_set.h"
#include "platform/result.h"

namespace tallis {

class Connection;
struct DbError;

inline constexpr const char* kAccessRestrictedText =
    "UserID restrictions in MYOB prevent access to the data";
inline constexpr const char* kErrorOccurredText = "An error has occurred - ";

// What the user is told of a failed statement: the rights' refusal (kind AccessDenied), or the
// engine's reason.
Failure FailureOfStatement(const DbError& error);

// The records of `sql`; without a connection, or when the statement fails, a Failure whose kind
// says whether the user's rights stopped it (AccessDenied).
Result<std::unique_ptr<RecordSet>> QueryRecords(Connection* connection, const std::string& sql);

}  // namespace tallis
