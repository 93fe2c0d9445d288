#pragma once
// The name by which an ODBC driver opens a file: the path itself, except under Wine, where the
// driver is the host's (Wine's odbc32 hands the calls to unixODBC) and needs the host's name.
#include <filesystem>
#include <string>

namespace tallis::test {

std::string PathForOdbcDriver(const std::filesystem::path& file);

}  // namespace tallis::test
