/*
 * Checks WithPackFile, which merges the key=value lines of a pack file into the given PackOptions.
 * It returns either the options or a failure whose text names the file and line. Lines ending in
 * CR LF, blank lines and lines starting with # or ; are passed over, and spaces around = and after
 * commas are dropped. A mistake in any line fails the whole file.
 */
#include "app/pack_file.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

constexpr const char* kFile =
    "# the month's pack\r\n"
    "Jobs = NTH\r\n"
    "Folder=/srv/packs\r\n"
    "MailTo = owner@example.test, accounts@example.test\r\n"
    "\r\n"
    "; the office's server\r\n"
    "MailFrom=reports@example.test\r\n"
    "Smtp=smtp://mail.example.test:587\r\n"
    "Strict=1\r\n"
    "NoWorkbook=0\r\n";

TEST(PackFile, FillsWhatTheCommandLineLeftOpen) {
  // With empty options given, every key the file sets is taken from it, and Strict=1 and
  // NoWorkbook=0 become true and false.
  const auto o = WithPackFile({}, kFile, "TallisPack.ini");
  ASSERT_TRUE(o) << o.failure().text;
  EXPECT_EQ(o->jobs, "NTH");
  EXPECT_EQ(o->folder, "/srv/packs");
  EXPECT_EQ(o->mailTo, (std::vector<std::string>{"owner@example.test", "accounts@example.test"}));
  EXPECT_EQ(o->mailFrom, "reports@example.test");
  EXPECT_EQ(o->smtp, "smtp://mail.example.test:587");
  EXPECT_TRUE(o->strict);
  EXPECT_FALSE(o->noWorkbook);
  EXPECT_FALSE(o->smtpInsecure);  // never from the file

  // The options given stand over the file's, the addresses too (not added to them).
  PackOptions given;
  given.jobs = "N101";
  given.mailTo = {"me@example.test"};
  given.noWorkbook = true;
  const auto over = WithPackFile(given, kFile, "TallisPack.ini");
  ASSERT_TRUE(over);
  EXPECT_EQ(over->jobs, "N101");
  EXPECT_EQ(over->mailTo, std::vector<std::string>{"me@example.test"});
  EXPECT_TRUE(over->noWorkbook);
  // Keys the given options leave empty are still filled from the file.
  EXPECT_EQ(over->folder, "/srv/packs");
}

TEST(PackFile, RefusesWhatItCannotTakeNamingTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"Jobs=all\nPassword=x\n",
       "TallisPack.ini, line 2: \"Password\" is not a key of the pack's file (Jobs, Folder, "
       "MailTo, MailFrom, Smtp, SmtpUser, SmtpCaFile, Strict, NoWorkbook)"},
      {"# note\nStrict\n", "TallisPack.ini, line 2: no \"=\" in the line"},
      {"Strict=yes\n", "TallisPack.ini, line 1: Strict takes 1 or 0, not \"yes\""},
  };
  // An unknown key lists the keys that are accepted, and a boolean key takes only 1 or 0.
  for (const auto& c : cases) {
    const auto o = WithPackFile({}, c.text, "TallisPack.ini");
    ASSERT_FALSE(o) << c.text;
    EXPECT_EQ(o.failure().text, c.message);
  }
}

}  // namespace
}  // namespace tallis
