#pragma once
// What a connection to the company file is made from, and the connection string built of it.
#include <string>

namespace tallis {

inline constexpr const char* kConnectErrorText =
    "Sorry, error connecting to MYOB database.\r\n\r\n"
    "Please check the server and your connection and try again.\r\n\r\n"
    "The error is - ";
// The same when the company file refused the user ID or password: the server and the connection
// are fine, so the message says what to check instead.
inline constexpr const char* kLoginRefusedText =
    "Sorry, error connecting to MYOB database.\r\n\r\n"
    "The company file did not accept the user ID and password: check them and try again.\r\n\r\n"
    "The error is - ";

struct ConnectionDetails {
  std::string driver;
  std::string userId;
  std::string password;
  std::string key;  // the data-file developer key
  std::string dataFile;
  std::string product;  // the accounting program
};

// True when data file, user, program and driver are all given (the password may be empty).
bool ConnectionDetailsComplete(const ConnectionDetails& details);

// The connection string of the details; values that could rewrite it are brace-quoted.
std::string BuildConnectionString(const ConnectionDetails& details);

}  // namespace tallis
