/*
 * Checks that connection details are complete and builds an ODBC connection string from them,
 * quoting each value so a ";" inside it stays part of that value.
 */
#include "data/connection_details.h"

#include "data/connection.h"

namespace tallis {

bool ConnectionDetailsComplete(const ConnectionDetails& d) {
  // The password and the key may be empty.
  return !d.dataFile.empty() && !d.userId.empty() && !d.product.empty() && !d.driver.empty();
}

namespace {

// A driver name always goes in braces; a "}" inside it is doubled.
std::string BracedDriver(const std::string& name) {
  std::string out = "{";
  for (char c : name) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

}  // namespace

// Keys are written in a fixed order, each part ended by "; ". The driver is always braced, while
// other values are braced only when QuoteConnectionValue needs it; for example, a password "a;b"
// becomes "{a;b}".
std::string BuildConnectionString(const ConnectionDetails& d) {
  std::string text;
  text += "Driver=" + BracedDriver(d.driver);
  text += "; TYPE=MYOB; ";
  text += "UID=" + QuoteConnectionValue(d.userId) + "; ";
  text += "PWD=" + QuoteConnectionValue(d.password) + "; ";
  text += "ACCESS_TYPE=READ; ";
  text += "KEY=" + QuoteConnectionValue(d.key) + "; ";
  text += "DATABASE=" + QuoteConnectionValue(d.dataFile) + "; ";
  text += "HOST_EXE_PATH=" + QuoteConnectionValue(d.product) + "; ";
  text += "Network_Protocol=TCPIP; ";
  text += "SQL_LOGIN_TIMEOUT=90; ";
  text += "Driver_Completion=Driver_NoPrompt; ";
  return text;
}

}  // namespace tallis
