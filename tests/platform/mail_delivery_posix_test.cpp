// Sends through a real mail server on 127.0.0.1 (tests/support/smtp_test_server.py), which
// decodes what arrived with Python's own email package.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/mail_delivery.h"
#include "platform/mail_message.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

using test::ReadFile;
using test::TempFolder;

const std::string kServerScript = std::string(TALLIS_FIXTURES) + "/../support/smtp_test_server.py";
constexpr const char* kUser = "pack";
constexpr const char* kPassword = "Kitchen27";

bool ServerCanRun() {
  return MailSupported() &&
         std::system("/usr/bin/python3 -c 'import aiosmtpd' >/dev/null 2>&1") == 0 &&
         std::system("openssl version >/dev/null 2>&1") == 0;
}

// The server for one test: started with its options, stopped (and waited for) at the end.
class TestServer {
 public:
  explicit TestServer(const std::string& options = "") {
    const std::string command = "/usr/bin/python3 '" + kServerScript + "' '" +
                                folder_.path().string() + "' " + options + " 2>'" +
                                (folder_ / "server.log").string() + "'";
    pipe_ = popen(command.c_str(), "r");
    if (!pipe_) return;
    char line[64] = {};
    if (std::fgets(line, sizeof line, pipe_)) std::sscanf(line, "PORT %d", &port_);
  }
  ~TestServer() {
    test::WriteFile(folder_ / "stop", "");
    if (pipe_) pclose(pipe_);
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const { return port_; }
  std::string certificate() const { return (folder_ / "cert.pem").string(); }
  std::filesystem::path received(int n) const {
    return folder_ / ("received-" + std::to_string(n));
  }
  SmtpServer server(SmtpSecurity security = SmtpSecurity::StartTls) const {
    return {"127.0.0.1", port_, security, false};
  }

 private:
  TempFolder folder_;
  FILE* pipe_ = nullptr;
  int port_ = 0;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Bytes no text encoding would keep: every byte value, and line ends of every kind.
std::string BinaryBytes() {
  std::string bytes;
  for (int round = 0; round < 40; ++round)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  bytes += "\r\n.\r\n.\n";
  return bytes;
}

MailEnvelope PackEnvelope(const std::vector<std::string>& to) {
  MailMessage m;
  m.from = "reports@example.test";
  m.to = to;
  m.subject = "Caf\xC3\xA9 Nord \xE2\x80\x94 management pack P8 2027";
  m.body = "Period 8 of 2027, 28/10/2026 to 24/11/2026\nBasis: accrual\n.\nFindings: none\n";
  m.attachments = {{"Management pack P8 2027.pdf", "application/pdf", BinaryBytes()},
                   {"Management pack P8 2027.xlsx", ContentTypeOfFile("x.xlsx"), "PK\x03\x04"}};
  m.date = "Wed, 02 Dec 2026 07:00:00 +0000";
  m.messageId = "pack-2027-8@tallis-reports";
  return {m.from, m.to, MessageText(m)};
}

class MailDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ServerCanRun()) GTEST_SKIP() << "no mail library, aiosmtpd or openssl here";
  }
};

TEST_F(MailDelivery, MessageArrivesWhole) {
  for (const auto security : {SmtpSecurity::StartTls, SmtpSecurity::ImplicitTls}) {
    TestServer server(security == SmtpSecurity::ImplicitTls ? "--tls implicit" : "");
    ASSERT_NE(server.port(), 0);
    const DeliveryResult result = SendMail(
        server.server(security), {kUser, kPassword},
        PackEnvelope({"owner@example.test", "accounts@example.test"}), server.certificate());
    ASSERT_TRUE(result.delivered()) << result.message;
    const auto got = server.received(1);
    EXPECT_EQ(Lines(ReadFile(got / "envelope.txt")),
              (std::vector<std::string>{
                  "from=reports@example.test",
                  "to=owner@example.test",
                  "to=accounts@example.test",
                  "header-to=owner@example.test, accounts@example.test",
                  "subject=Caf\xC3\xA9 Nord \xE2\x80\x94 management pack P8 2027",
                  "body=Period 8 of 2027, 28/10/2026 to 24/11/2026",
                  "body=Basis: accrual",
                  "body=.",
                  "body=Findings: none",
                  "attachment=Management pack P8 2027.pdf|application/pdf",
                  "attachment=Management pack P8 "
                  "2027.xlsx|application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
              }));
    EXPECT_EQ(ReadFile(got / "Management pack P8 2027.pdf"), BinaryBytes());
    EXPECT_EQ(ReadFile(got / "Management pack P8 2027.xlsx"), "PK\x03\x04");
  }
}

TEST_F(MailDelivery, FailuresNameTheirCause) {
  const auto envelope = PackEnvelope({"owner@example.test"});
  {
    TestServer server;
    const auto r = SendMail(server.server(), {kUser, "Kitchen28"}, envelope, server.certificate());
    EXPECT_EQ(r.failure, DeliveryFailure::Authentication) << r.message;
    EXPECT_EQ(r.message.find("Kitchen"), std::string::npos) << "the password is never shown";
  }
  {
    TestServer server("--refuse gone@example.test");
    const auto r =
        SendMail(server.server(), {kUser, kPassword},
                 PackEnvelope({"owner@example.test", "gone@example.test"}), server.certificate());
    EXPECT_EQ(r.failure, DeliveryFailure::AddressRefused) << r.message;
    EXPECT_NE(r.message.find("gone@example.test"), std::string::npos) << r.message;
    EXPECT_FALSE(std::filesystem::exists(server.received(1)));
  }
  {
    TestServer server("--drop-on-data");
    const auto r = SendMail(server.server(), {kUser, kPassword}, envelope, server.certificate());
    EXPECT_EQ(r.failure, DeliveryFailure::ConnectionLost) << r.message;
  }
  {
    TestServer server;
    // The system's certificates do not vouch for the test server's own.
    const auto r = SendMail(server.server(), {kUser, kPassword}, envelope);
    EXPECT_EQ(r.failure, DeliveryFailure::Tls) << r.message;
    EXPECT_FALSE(std::filesystem::exists(server.received(1)));
  }
  {
    TestServer server("--tls none");
    // A server that offers no STARTTLS gets nothing, not even the login.
    const auto r = SendMail(server.server(), {kUser, kPassword}, envelope, server.certificate());
    EXPECT_EQ(r.failure, DeliveryFailure::Tls) << r.message;
    EXPECT_FALSE(std::filesystem::exists(server.received(1)));
  }
  {
    TestServer server("--size-limit 5000");
    const auto r = SendMail(server.server(), {kUser, kPassword}, envelope, server.certificate());
    EXPECT_EQ(r.failure, DeliveryFailure::SizeLimit) << r.message;
  }
}

TEST_F(MailDelivery, PlainOnlyWhenAskedFor) {
  TestServer server("--tls none");
  SmtpServer plain = server.server();
  plain.insecure = true;
  const auto r = SendMail(plain, {}, PackEnvelope({"owner@example.test"}));
  ASSERT_TRUE(r.delivered()) << r.message;
  EXPECT_TRUE(std::filesystem::exists(server.received(1) / "Management pack P8 2027.pdf"));
}

}  // namespace
}  // namespace tallis
