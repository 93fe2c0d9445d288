#include "platform/mail_message.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tallis {
namespace {

TEST(MailMessage, Base64OfRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64(bytes), text) << bytes;
  EXPECT_EQ(Base64(std::string("\xff\x00\xfe", 3)), "/wD+");
}

TEST(MailMessage, HeaderTextInEncodedWordsOnlyWhenNotAscii) {
  EXPECT_EQ(EncodedHeaderText("Bistro Ltd - management pack P8 2027"),
            "Bistro Ltd - management pack P8 2027");
  EXPECT_EQ(EncodedHeaderText("Caf\xC3\xA9 Nord \xE2\x80\x94 management pack P8 2027"),
            "=?UTF-8?B?Q2Fmw6kgTm9yZCDigJQgbWFuYWdlbWVudCBwYWNrIFA4IDIwMjc=?=");
  // 30 two-byte letters: the first word stops at 38 bytes, not in the middle of a letter at 39.
  std::string letters;
  for (int i = 0; i < 30; ++i) letters += "\xC3\xA9";
  EXPECT_EQ(EncodedHeaderText(letters),
            "=?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6k=?=\r\n"
            " =?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqcOpw6nDqQ==?=");
}

TEST(MailMessage, AddressesThatCouldAddCommandsAreRefused) {
  for (const char* good : {"owner@example.test", "a.b+pack@sub.example.test"})
    EXPECT_EQ(MailAddressProblem(good), "") << good;
  for (const char* bad :
       {"", "owner@example.test\r\nRCPT TO:<other@example.test>", "owner@example.test\n",
        "<owner@example.test>", "Owner <owner@example.test>", "own er@example.test", "owner",
        "owner@@example.test", "@example.test", "owner@", "a@b,c@d", "a\"b@example.test"})
    EXPECT_NE(MailAddressProblem(bad), "") << bad;
}

MailMessage SmallMessage() {
  MailMessage m;
  m.from = "reports@example.test";
  m.to = {"owner@example.test", "accounts@example.test"};
  m.subject = "Bistro - pack P8 2027";
  m.body = "Period 8\nBasis: accrual\n";
  m.attachments = {{"pack.pdf", "application/pdf", "abc"}};
  m.date = "Wed, 02 Dec 2026 07:00:00 +0000";
  m.messageId = "pack-2027-8@tallis-reports";
  return m;
}

TEST(MailMessage, WholeMessageWithCrlfLinesAndBase64Attachment) {
  EXPECT_EQ(MessageText(SmallMessage()),
            "From: reports@example.test\r\n"
            "To: owner@example.test,\r\n accounts@example.test\r\n"
            "Subject: Bistro - pack P8 2027\r\n"
            "Date: Wed, 02 Dec 2026 07:00:00 +0000\r\n"
            "Message-ID: <pack-2027-8@tallis-reports>\r\n"
            "MIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed; boundary=\"=_tallis_part_\"\r\n"
            "\r\n"
            "--=_tallis_part_\r\n"
            "Content-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: 7bit\r\n"
            "\r\n"
            "Period 8\r\nBasis: accrual\r\n"
            "--=_tallis_part_\r\n"
            "Content-Type: application/pdf\r\n"
            "Content-Disposition: attachment; filename=\"pack.pdf\"\r\n"
            "Content-Transfer-Encoding: base64\r\n"
            "\r\n"
            "YWJj\r\n"
            "--=_tallis_part_--\r\n");
}

TEST(MailMessage, BodyAndNamesBeyondAsciiAreEncoded) {
  MailMessage m = SmallMessage();
  m.body = "Bon app\xC3\xA9tit";
  m.attachments = {{"Caf\xC3\xA9 \"P8\".pdf", "application/pdf", std::string(58, 'x')}};
  const std::string text = MessageText(m);
  EXPECT_NE(text.find("Content-Transfer-Encoding: base64\r\n\r\nQm9uIGFwcMOpdGl0DQo=\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("filename*=UTF-8''Caf%C3%A9%20%22P8%22.pdf\r\n"), std::string::npos);
  // 58 bytes are 80 base64 characters: a line of 76 (57 bytes) and one of 4.
  std::string full;
  for (int i = 0; i < 19; ++i) full += "eHh4";
  EXPECT_NE(text.find("\r\n\r\n" + full + "\r\neA==\r\n--"), std::string::npos);
}

TEST(MailMessage, BoundaryNeverInsideTheBody) {
  MailMessage m = SmallMessage();
  m.body = "--=_tallis_part_\nnot a part\n";
  const std::string text = MessageText(m);
  EXPECT_NE(text.find("boundary=\"=_tallis_part_x\""), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n--=_tallis_part_x--\r\n"));
}

TEST(MailMessage, LineBreaksInHeadersAreRefused) {
  auto with = [](auto change) {
    MailMessage m = SmallMessage();
    change(m);
    return m;
  };
  EXPECT_THROW(MessageText(with([](MailMessage& m) { m.subject = "P8\r\nBcc: x@example.test"; })),
               std::invalid_argument);
  EXPECT_THROW(MessageText(with([](MailMessage& m) { m.to.push_back("x@y\r\nDATA"); })),
               std::invalid_argument);
  EXPECT_THROW(MessageText(with([](MailMessage& m) { m.to.clear(); })), std::invalid_argument);
  EXPECT_THROW(MessageText(with([](MailMessage& m) { m.attachments[0].fileName = "a\nb.pdf"; })),
               std::invalid_argument);
}

TEST(MailMessage, DateInUtc) {
  using namespace std::chrono;
  // 2026-12-02 is a Wednesday; 07:05:09 after its midnight.
  const auto moment = sys_days{year{2026} / 12 / 2} + hours{7} + minutes{5} + seconds{9};
  EXPECT_EQ(MailDate(moment), "Wed, 02 Dec 2026 07:05:09 +0000");
  EXPECT_EQ(MailDate(sys_days{year{2000} / 2 / 29}), "Tue, 29 Feb 2000 00:00:00 +0000");
}

TEST(MailMessage, ContentTypeByExtension) {
  EXPECT_EQ(ContentTypeOfFile("Pack.PDF"), "application/pdf");
  EXPECT_EQ(ContentTypeOfFile("pack.xlsx"),
            "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
  EXPECT_EQ(ContentTypeOfFile("notes"), "application/octet-stream");
}

}  // namespace
}  // namespace tallis
