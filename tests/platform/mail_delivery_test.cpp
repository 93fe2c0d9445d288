#include "platform/mail_delivery.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

TEST(SmtpUrl, ServersAndRefusals) {
  struct Case {
    const char* url;
    bool insecure;
    const char* host;
    int port;
    SmtpSecurity security;
  } good[] = {
      {"smtps://mail.example.test", false, "mail.example.test", 465, SmtpSecurity::ImplicitTls},
      {"smtp://mail.example.test", false, "mail.example.test", 587, SmtpSecurity::StartTls},
      {"smtp://127.0.0.1:2525/", false, "127.0.0.1", 2525, SmtpSecurity::StartTls},
      {"smtp://[::1]:25", true, "[::1]", 25, SmtpSecurity::StartTls},
  };
  for (const auto& c : good) {
    const SmtpUrlRead read = ReadSmtpUrl(c.url, c.insecure);
    EXPECT_EQ(read.problem, "") << c.url;
    EXPECT_EQ(read.server.host, c.host) << c.url;
    EXPECT_EQ(read.server.port, c.port) << c.url;
    EXPECT_EQ(read.server.security, c.security) << c.url;
    EXPECT_EQ(read.server.insecure, c.insecure) << c.url;
  }
  for (const char* bad :
       {"mail.example.test", "http://mail.example.test", "smtp://user:secret@mail.example.test",
        "smtp://mail.example.test:0", "smtp://mail.example.test:99999", "smtp://mail:25x",
        "smtp://", "smtp://mail.example.test/path", "smtp://mail.example.test:", "smtp://[::1"})
    EXPECT_NE(ReadSmtpUrl(bad, false).problem, "") << bad;
  EXPECT_NE(ReadSmtpUrl("smtps://mail.example.test", true).problem, "");
}

TEST(SmtpFailure, CauseFromTheServersLastReply) {
  const SmtpServer server{"mail.example.test", 587, SmtpSecurity::StartTls, false};
  struct Case {
    SmtpTrouble trouble;
    DeliveryFailure failure;
    const char* words;
  } cases[] = {
      {{TransportTrouble::Broken, "RCPT failed: 550", 550, "RCPT", "x@example.test",
        "550 5.1.1 <x@example.test>: Recipient address rejected"},
       DeliveryFailure::AddressRefused,
       "refused the recipient x@example.test (the server said: 550 5.1.1"},
      {{TransportTrouble::Broken, "MAIL failed: 553", 553, "MAIL", "", "553 not ours"},
       DeliveryFailure::AddressRefused,
       "refused the sender's address"},
      {{TransportTrouble::Broken, "MAIL failed: 552", 552, "MAIL", "", "552 too big"},
       DeliveryFailure::SizeLimit,
       "refused the message as too large"},
      {{TransportTrouble::Broken, "", 554, "DATA", "", "554 5.3.4 Message too big"},
       DeliveryFailure::SizeLimit,
       "too large"},
      {{TransportTrouble::Login, "Login denied", 535, "AUTH", "", "535 5.7.8 failed"},
       DeliveryFailure::Authentication,
       "refused the login"},
      {{TransportTrouble::Broken, "MAIL failed: 530", 530, "MAIL", "",
        "530 5.7.0 Authentication required"},
       DeliveryFailure::Authentication,
       "refused the login"},
      {{TransportTrouble::Tls, "SSL certificate problem: self-signed certificate", 0, "", "", ""},
       DeliveryFailure::Tls,
       "no secure connection to the mail server mail.example.test:587"},
      {{TransportTrouble::NoConnection, "Failed to connect", 0, "", "", ""},
       DeliveryFailure::CouldNotConnect,
       "could not reach the mail server"},
      {{TransportTrouble::Broken, "Recv failure", 354, "DATA", "", "354 End data with"},
       DeliveryFailure::ConnectionLost,
       "was lost during the send"},
      {{TransportTrouble::Broken, "", 451, "DATA", "", "451 try later"},
       DeliveryFailure::Refused,
       "did not take the message (the server said: 451 try later)"},
  };
  for (const auto& c : cases) {
    const DeliveryResult result = DeliveryFailureOf(c.trouble, server);
    EXPECT_EQ(result.failure, c.failure) << c.trouble.replyText;
    EXPECT_NE(result.message.find(c.words), std::string::npos) << result.message;
  }
}

}  // namespace
}  // namespace tallis
