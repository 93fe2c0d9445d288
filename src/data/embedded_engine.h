#pragma once
// The built-in engine: a company file kept as an SQLite database, opened read-only.
#include <memory>
#include <string>

#include "data/connection.h"

namespace tallis {

std::unique_ptr<Connection> ConnectEmbedded(const std::vector<ConnectionStringPart>& parts);

// "=>" read as ">=" outside quoted text.
std::string TranslateDialect(const std::string& sql);

}  // namespace tallis
