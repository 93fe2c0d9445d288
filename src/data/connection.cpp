#include "data/connection.h"

#include "data/embedded_engine.h"
#include "data/odbc_engine.h"

namespace tallis {

std::unique_ptr<Connection> Connect(const std::string& connectionString) {
  auto parts = ParseConnectionString(connectionString);
  if (ConnectionStringValue(parts, "Driver") == kBuiltInDriverName) return ConnectEmbedded(parts);
  return ConnectOdbc(connectionString);
}

}  // namespace tallis
