// The connection string built from the connection details must parse back to exactly those fields:
// no value, whatever it holds, may add a key or change another key's value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data/connection.h"
#include "data/connection_details.h"

namespace {

// The fields, separated by NUL bytes in the input (the settings file cannot hold a NUL).
std::vector<std::string> Fields(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      fields.emplace_back();
    else
      fields.back() += static_cast<char>(data[i]);
  }
  fields.resize(6);
  return fields;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto f = Fields(data, size);
  tallis::ConnectionDetails d;
  d.userId = f[0];
  d.password = f[1];
  d.dataFile = f[2];
  d.product = f[3];
  d.driver = f[4];
  d.key = f[5];
  const auto parts = tallis::ParseConnectionString(tallis::BuildConnectionString(d));
  const std::map<std::string, std::string> expected = {
      {"DRIVER", d.driver},
      {"TYPE", "MYOB"},
      {"UID", d.userId},
      {"PWD", d.password},
      {"ACCESS_TYPE", "READ"},
      {"KEY", d.key},
      {"DATABASE", d.dataFile},
      {"HOST_EXE_PATH", d.product},
      {"NETWORK_PROTOCOL", "TCPIP"},
      {"SQL_LOGIN_TIMEOUT", "90"},
      {"DRIVER_COMPLETION", "Driver_NoPrompt"},
  };
  if (parts.size() != expected.size()) std::abort();
  for (const auto& part : parts) {
    const auto it = expected.find(Upper(part.key));
    if (it == expected.end() || it->second != part.value) std::abort();
  }
  // A single value quoted on its own reads back the same.
  for (const auto& value : f) {
    const auto one =
        tallis::ParseConnectionString("K=" + tallis::QuoteConnectionValue(value) + ";");
    if (one.size() != 1 || one[0].value != value) std::abort();
  }
  return 0;
}
