/*
 * The ODBC driver here opens the file by its own path, given unchanged as text.
 */
#include "support/driver_path.h"

namespace tallis::test {

std::string PathForOdbcDriver(const std::filesystem::path& file) {
  return file.string();
}

}  // namespace tallis::test
