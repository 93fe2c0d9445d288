#pragma once
// Sends one message to an SMTP server: TLS from the start (smtps://) or by STARTTLS, which is then
// required (smtp://); plain text only when asked for by name. The server's certificate is always
// verified. Built with libcurl where the build has it (TALLIS_MAIL); elsewhere every send answers
// that this build cannot send mail.
#include <string>
#include <string_view>
#include <vector>

namespace tallis {

enum class SmtpSecurity { ImplicitTls, StartTls };

struct SmtpServer {
  std::string host;
  int port = 0;
  SmtpSecurity security = SmtpSecurity::StartTls;
  bool insecure = false;  // plain SMTP allowed: no TLS at all
};

// Why the server's URL cannot be used, or the server it names: smtps://HOST[:PORT] (465 by
// default) or smtp://HOST[:PORT] (587). Nothing else: no user, path or query in it.
struct SmtpUrlRead {
  SmtpServer server;
  std::string problem;  // "" when `server` holds the URL's server
};
SmtpUrlRead ReadSmtpUrl(std::string_view url, bool insecure);

struct SmtpLogin {
  std::string user;      // "" for a server that takes mail without a login
  std::string password;  // never written anywhere
};

struct MailEnvelope {
  std::string from;
  std::vector<std::string> to;
  std::string message;  // MessageText's bytes
};

enum class DeliveryFailure {
  None,
  NotBuilt,         // this build has no mail
  CouldNotConnect,  // no server at the address, or the name does not resolve
  Tls,              // the certificate is not trusted, or TLS could not be set up
  Authentication,   // the login was refused
  AddressRefused,   // the server refused a recipient or the sender
  SizeLimit,        // the message is larger than the server takes
  ConnectionLost,   // the server went away during the send
  Refused,          // another refusal by the server
};

struct DeliveryResult {
  DeliveryFailure failure = DeliveryFailure::None;
  std::string message;  // the user's words: what failed and the server's answer
  bool delivered() const { return failure == DeliveryFailure::None; }
};

// What went wrong beneath SMTP's replies, as the sender's library told it.
enum class TransportTrouble { None, NoConnection, Tls, Login, Broken, TimedOut, Other };

// What the sender saw of a failed send, for DeliveryFailureOf.
struct SmtpTrouble {
  TransportTrouble transport = TransportTrouble::None;
  std::string detail;       // the library's own words
  long lastReply = 0;       // the server's last reply code, 0 for none
  std::string command;      // the last command: "MAIL", "RCPT", "DATA", "AUTH", ...
  std::string rcptAddress;  // the last recipient named, when the command is RCPT
  std::string replyText;    // the server's last reply line
};

// The failure a send's trouble stands for, in the user's words.
DeliveryResult DeliveryFailureOf(const SmtpTrouble& trouble, const SmtpServer& server);

// False in a build without a mail library, where SendMail answers NotBuilt.
bool MailSupported();

// `caFile`: a file of the certificates to trust instead of the system's, "" for the system's.
DeliveryResult SendMail(const SmtpServer& server, const SmtpLogin& login,
                        const MailEnvelope& envelope, const std::string& caFile = {});

}  // namespace tallis
