#pragma once
// Company files read through an ODBC driver (the accounting program's own driver on Windows).
#include <memory>
#include <string>

#include "data/connection.h"

namespace tallis {

// The string goes to the driver manager unchanged.
std::unique_ptr<Connection> ConnectOdbc(const std::string& connectionString);

}  // namespace tallis
