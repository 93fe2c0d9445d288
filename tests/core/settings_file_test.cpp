/*
 * Checks the settings file: the exact default text written on first start, how each "Key=Value"
 * line is parsed, repaired or reported as ignored, and how settings are written back. Reading goes
 * through Startup or through ReadSettingsText and ParseSettingLine, which fill a Settings and
 * return the lines they ignored. RepairSettings then resets numbers that are out of range, and
 * SettingsFileBytes and WriteSettings produce the file's bytes. The password read from a file
 * moves into the credential store and is written back empty. A failed write leaves the old file as
 * it was and nothing beside it.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/startup.h"
#include "core/app_state.h"
#include "models/company_connection.h"
#include "platform/credential_store.h"
#include "support/company_fixture.h"
#include "support/mounts.h"
#include "support/scripted_ui.h"
#include "support/settings_text.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The exact bytes of the file written on first run, with CRLF line ends. Several integer keys such
// as CurrentYear are blank here; this file is compared byte for byte.
const char* kDefaultFile =
    "CompanyName=Orvik Services NZ Ltd\r\nCompanyAbbrev=\r\nDateFromKeys=\r\nBudgetPath=\r\n"
    "BudgetFile=\r\nOVKPDPath=\r\nOVKPDFile=\r\nOutputFilePath=\r\nOutputFileName=\r\n"
    "CurrentYear=\r\nExcelFile=\r\nFirstMonth=4\r\nHeadingFont=11\r\nBodyFont=9\r\n"
    "LastFromDate=\r\nLastToDate=\r\nLSLines=58\r\nNewPageFlag=\r\nODBCMode=\r\nODBCUserID=\r\n"
    "ODBCPassword=\r\nODBCDataFile=\r\nODBCProduct=\r\nODBCDriver=\r\nPercentDecimals=0\r\n"
    "PTLines=68\r\nPrintToPrinter=0\r\nSavedFormat=\r\nSavedRange=\r\nSavedYear=\r\n"
    "SortByJob=-1\r\nSortByName=0\r\nUnderline=2\r\nDebugMode=\r\nAcFoodFromTo=5-1000,5-1999\r\n"
    "AcWagesFromTo=5-2000,5-2999\r\nAcFreeIssueSales=\r\nAcFreeIssuePurchases=\r\nAcServiceFee=\r\n"
    "ODBCKey=4B78FD603221EEAEE1C2554E0D9CA34BA294FCE77746F57A0B19B7C0032CE9172FD1694107BA694AC2708"
    "4F1093AB5E088BD192308E4CBA73A9FFF700DF74924\r\n";

TEST(SettingsFile, DefaultFileIsExactAndReadsBackToTheDefaults) {
  EXPECT_EQ(DefaultSettingsText(), kDefaultFile);

  test::TempFolder folder;
  auto state = test::NewState();
  ScriptedUi ui;
  // No file exists in the new folder, so the start writes the default file and then reads it back.
  ASSERT_TRUE(Startup(*state, ui, folder / kSettingsFileName));
  EXPECT_EQ(test::ReadFile(folder / kSettingsFileName), kDefaultFile);
  // Writing the defaults and reading them back raises no ignored-line message.
  EXPECT_TRUE(ui.messages.empty());
  const Settings& s = state->settings;
  EXPECT_EQ(s.FirstMonth, 4);
  EXPECT_EQ(s.HeadingFont, 11);
  EXPECT_EQ(s.BodyFont, 9);
  EXPECT_EQ(s.LSLines, 58);
  EXPECT_EQ(s.PTLines, 68);
  EXPECT_EQ(s.SortByJob, -1);
  EXPECT_EQ(s.Underline, 2);
  // ODBCMode is blank in the file, yet it reads back as "Direct".
  EXPECT_EQ(s.ODBCMode, "Direct");
  // The blank CurrentYear reads as 0.
  EXPECT_EQ(s.CurrentYear, 0);

  // Files written later keep numbers for every integer key.
  EXPECT_EQ(SettingsFileBytes(Settings{}), test::kWrittenDefaultSettings);
  // Three fields are changed. WithSettingLines replaces just those keys' lines in the written
  // default, so every other line must stay identical.
  Settings changed;
  changed.BudgetFile = "Budget2027.xlsx";
  changed.CurrentYear = 2027;
  changed.NewPageFlag = -1;
  EXPECT_EQ(
      SettingsFileBytes(changed),
      test::WithSettingLines(test::kWrittenDefaultSettings,
                             {"BudgetFile=Budget2027.xlsx", "CurrentYear=2027", "NewPageFlag=-1"}));
}

TEST(SettingsFile, ParsesLinesAsTheFileFormatDefines) {
  // Each case names one field through a pointer to member: a text field or a number field, with
  // the other left nullptr.
  struct Case {
    const char* line;
    std::string Settings::*text;
    std::int16_t Settings::*number;
    std::string expectedText;
    int expectedNumber;
  } cases[] = {
      {"CompanyName=A=B Ltd", &Settings::CompanyName, nullptr, "A=B Ltd", 0},
      {"BudgetPath= /data", &Settings::BudgetPath, nullptr, " /data", 0},
      {"FirstMonth=6.5", nullptr, &Settings::FirstMonth, "", 6},
      {"FirstMonth=7.5", nullptr, &Settings::FirstMonth, "", 8},
      {"FirstMonth=  11", nullptr, &Settings::FirstMonth, "", 11},
      {"LSLines=", nullptr, &Settings::LSLines, "", 0},
      {"LSLines=abc", nullptr, &Settings::LSLines, "", 0},
      {"SortByJob=-1", nullptr, &Settings::SortByJob, "", -1},
      {"PTLines=32767", nullptr, &Settings::PTLines, "", 32767},
  };
  for (const auto& c : cases) {
    Settings s;
    // An empty string from ParseSettingLine means the line was taken.
    EXPECT_EQ(ParseSettingLine(s, c.line), "") << c.line;
    if (c.text) {
      EXPECT_EQ(s.*c.text, c.expectedText) << c.line;
    }
    if (c.number) {
      EXPECT_EQ(s.*c.number, c.expectedNumber) << c.line;
    }
  }
}

TEST(SettingsFile, LaterDuplicateWinsAndOnlyFortyTwoLinesAreRead) {
  std::string text;
  text += "BudgetFile=first.xls\r\nBudgetFile=second.xls\r\n";
  for (int i = 3; i <= 42; ++i) text += "DebugMode=" + std::to_string(i) + "\r\n";
  text += "BudgetPath=too late\r\n";
  Settings s;
  // The 43rd line is not reported as ignored either; it is simply not looked at.
  EXPECT_TRUE(ReadSettingsText(s, text).empty());
  EXPECT_EQ(s.BudgetFile, "second.xls");
  EXPECT_EQ(s.BudgetPath, "");
}

TEST(SettingsFile, IgnoredLinesAreListedShortAndWithControlBytesEscaped) {
  // "CompanyName" is 11 characters, and 69 more make 80 characters with no "=".
  const std::string eighty = "CompanyName" + std::string(69, 'x');
  // Two bytes per character: counted and cut as characters, never inside one.
  std::string accents80;
  // Eighty two-byte é characters make 160 bytes. With one more, the line is cut after the 80th
  // character, never between the two bytes of one.
  for (int i = 0; i < 80; ++i) accents80 += "\xC3\xA9";
  const std::string accents81 = accents80 + "\xC3\xA9";
  struct Case {
    std::string line;
    std::string shown;  // empty: the line is taken
    std::string reason;
  } cases[] = {
      {"Unknown=5", "Unknown=5", "the key is not known"},
      {"CurrentYear =2027", "CurrentYear =2027", "the key is not known"},
      {" CurrentYear=2027", " CurrentYear=2027", "the key is not known"},
      {"=5", "=5", "the key is not known"},
      {"companyname=Other", "companyname=Other", "the key is not known"},
      {"no equals sign", "no equals sign", "no \"=\" in the line"},
      {eighty + "x", eighty + "...", "no \"=\" in the line"},
      {eighty, eighty, "no \"=\" in the line"},
      {"Bell\x07\x1B[2J\x7F", "Bell\\x07\\x1B[2J\\x7F", "no \"=\" in the line"},
      {"PTLines=40000", "PTLines=40000", "the number is outside -32768 to 32767"},
      {accents81, accents80 + "...", "no \"=\" in the line"},
      {std::string("A\0B", 3), "A\\x00B", "no \"=\" in the line"},
      {"CurrentYear=2027", "", ""},
      {"CompanyName=", "", ""},
  };
  for (const auto& c : cases) {
    Settings s;
    const auto ignored = ReadSettingsText(s, c.line + "\r\n");
    if (c.shown.empty()) {
      EXPECT_TRUE(ignored.empty()) << c.line;
      continue;
    }
    // Only the first 40 bytes are printed so a failure with a long line stays readable.
    ASSERT_EQ(ignored.size(), 1u) << c.line.substr(0, 40);
    // Line numbers count from 1.
    EXPECT_EQ(ignored[0].lineNumber, 1);
    EXPECT_EQ(ignored[0].line, c.shown);
    EXPECT_EQ(ignored[0].reason, c.reason);
  }
}

// Lines that cannot be taken are skipped, the rest read, and all of them listed in one message.
TEST(SettingsFile, IgnoredLinesAreSkippedAndReportedOnce) {
  struct Case {
    const char* file;
    std::int16_t Settings::*member;
    int expected;
    std::vector<std::string> listed;
  } cases[] = {
      {"FirstMonth=7\r\n\r\njust text\r\nPTLines=40000\r\nBodyFont=10\r\n",
       &Settings::BodyFont,
       10,
       {"Line 2: \"\" (no \"=\" in the line)", "Line 3: \"just text\" (no \"=\" in the line)",
        "Line 4: \"PTLines=40000\" (the number is outside -32768 to 32767)"}},
      {"FirstMonth=7\r\nCurrentYear =2027\r\nMyOwnKey=1\r\njust text\r\n",
       &Settings::CurrentYear,
       0,
       {"Line 2: \"CurrentYear =2027\" (the key is not known)",
        "Line 3: \"MyOwnKey=1\" (the key is not known)",
        "Line 4: \"just text\" (no \"=\" in the line)"}},
  };
  for (const auto& c : cases) {
    test::TempFolder folder;
    const auto path = folder / kSettingsFileName;
    test::WriteFile(path, c.file);
    auto state = test::NewState();
    ScriptedUi ui;
    ASSERT_TRUE(Startup(*state, ui, path));
    EXPECT_EQ(state->settings.FirstMonth, 7) << c.file;
    EXPECT_EQ(state->settings.PTLines, 68) << c.file;
    EXPECT_EQ(state->settings.*c.member, c.expected) << c.file;
    ASSERT_EQ(ui.messages.size(), 1u) << c.file;
    std::string listed;
    for (const auto& line : c.listed) listed += "\r\n" + line;
    // The layout is a heading, the path, a blank line, one "Line N: "text" (reason)" entry per
    // ignored line, then a closing sentence, all joined by CRLF.
    EXPECT_EQ(ui.messages[0].text, "Some lines of the settings file were ignored:\r\n" +
                                       path.string() + "\r\n" + listed +
                                       "\r\n\r\nThe other settings have been read.");
  }
}

// Underline at 0 or 6 is reset to 2 while 5 is kept. FirstMonth at 13 or 0 is reset to 4. A zero
// HeadingFont or BodyFont is reset to 11 or 9.
TEST(SettingsFile, RepairsOutOfRangeValues) {
  struct Case {
    const char* line;
    std::int16_t Settings::*member;
    int expected;
  } cases[] = {
      {"Underline=0", &Settings::Underline, 2},   {"Underline=6", &Settings::Underline, 2},
      {"Underline=5", &Settings::Underline, 5},   {"FirstMonth=13", &Settings::FirstMonth, 4},
      {"FirstMonth=0", &Settings::FirstMonth, 4}, {"HeadingFont=0", &Settings::HeadingFont, 11},
      {"BodyFont=0", &Settings::BodyFont, 9},     {"BodyFont=-3", &Settings::BodyFont, -3}};
  for (const auto& c : cases) {
    Settings s;
    ASSERT_EQ(ParseSettingLine(s, c.line), "");
    RepairSettings(s);
    EXPECT_EQ(s.*c.member, c.expected) << c.line;
  }
}

TEST(SettingsFile, RoundTripDropsUnknownKeysAndNeverWritesThePassword) {
  test::TempFolder folder;
  const auto path = folder / kSettingsFileName;
  // The budget name is written as single Windows-1252 bytes (0xE9). The unknown key MyOwnKey is
  // taken into account when the file is written back.
  test::WriteFile(path,
                  "ODBCMode=Network\r\nODBCPassword=s3cret\r\nMyOwnKey=1\r\nBudgetFile=Budget "
                  "\xE9t\xE9.xls\r\nNewPageFlag=-1\r\n");
  auto state = test::NewState();
  ScriptedUi ui;
  ASSERT_TRUE(Startup(*state, ui, path));
  // After the read, the password is in memory and also saved to the credential store.
  EXPECT_EQ(state->settings.ODBCPassword, "s3cret");
  EXPECT_EQ(state->Credentials->load(kPasswordCredentialKey), "s3cret");
  EXPECT_EQ(state->settings.BudgetFile, "Budget \xC3\xA9t\xC3\xA9.xls");  // read as Windows-1252

  // The written file drops MyOwnKey, writes Network as Direct, leaves the password empty, and
  // turns é back into the single byte 0xE9.
  ASSERT_TRUE(WriteSettings(*state, ui));
  const std::string written = test::ReadFile(path);
  EXPECT_EQ(written.find("MyOwnKey"), std::string::npos);
  EXPECT_NE(written.find("\r\nODBCMode=Direct\r\n"), std::string::npos);
  EXPECT_NE(written.find("\r\nODBCPassword=\r\n"), std::string::npos);
  EXPECT_EQ(written.find("s3cret"), std::string::npos);
  EXPECT_NE(written.find("\r\nNewPageFlag=-1\r\n"), std::string::npos);
  EXPECT_NE(written.find("BudgetFile=Budget \xE9t\xE9.xls\r\n"), std::string::npos);

  // The next run takes the password from the credential store when connecting.
  AppState next;
  next.Credentials = std::move(state->Credentials);
  ASSERT_TRUE(Startup(next, ui, path));
  EXPECT_EQ(next.settings.ODBCPassword, "");
  EXPECT_EQ(StoredPassword(next), "s3cret");
  EXPECT_EQ(next.settings.ODBCPassword, "s3cret");
}

TEST(SettingsFile, AFullDiskKeepsTheOldFileAndLeavesNothingBehind) {
  test::TempFolder folder;
  std::filesystem::create_directory(folder / "disk");
  // A 64 KB tmpfs; without permission to mount one, the test is skipped.
  auto disk = test::ScopedMount::Tmpfs(folder / "disk", 64 * 1024);
  if (!disk.active()) GTEST_SKIP() << disk.why();
  auto state = test::NewState();
  state->SettingsPath = folder / "disk" / kSettingsFileName;
  ScriptedUi ui;
  ASSERT_TRUE(WriteSettings(*state, ui));
  const std::string before = test::ReadFile(state->SettingsPath);
  {
    std::ofstream fill(folder / "disk" / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // 4 KB blocks are written until the stream fails, which leaves the disk full.
    while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  // A 16 KB company name cannot fit on the full disk.
  state->settings.CompanyName = std::string(16 * 1024, 'y');
  EXPECT_FALSE(WriteSettings(*state, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("No space left on device"), std::string::npos)
      << ui.messages[0].text;
  // The old file is byte-identical, and only the settings file and the filler remain, so no partly
  // written file is left behind.
  EXPECT_EQ(test::ReadFile(state->SettingsPath), before);
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder / "disk"))
    names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{kSettingsFileName, "filler"}));
}

TEST(SettingsFile, WritesUtf8WhenACharacterDoesNotFitWindows1252) {
  Settings s;
  // These characters have no Windows-1252 byte.
  s.CompanyName = "\xE6\x9D\xB1\xE4\xBA\xAC Foods";  // CJK text
  const std::string bytes = SettingsFileBytes(s);
  // The line is written as UTF-8, and reading it back gives the same text. The reader therefore
  // takes UTF-8 here, while it read 0xE9 above as Windows-1252.
  EXPECT_EQ(bytes.rfind("CompanyName=\xE6\x9D\xB1\xE4\xBA\xAC Foods\r\n", 0), 0u);
  Settings back;
  ReadSettingsText(back, bytes);
  EXPECT_EQ(back.CompanyName, s.CompanyName);
}

TEST(SettingsFile, FailedWriteKeepsTheOldFileAndSaysSo) {
  test::TempFolder folder;
  test::WriteFile(folder / "blocker", "not a folder");
  auto state = test::NewState();
  // The parent of this path is a regular file, so the settings file cannot be created.
  state->SettingsPath = folder / "blocker" / kSettingsFileName;
  ScriptedUi ui;
  EXPECT_FALSE(WriteSettings(*state, ui));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Settings file");
  // The message's title is "Settings file", and its text starts with the failure sentence followed
  // by the path.
  EXPECT_EQ(ui.messages[0].text.rfind(
                "The settings file could not be saved:\r\n" + state->SettingsPath.string(), 0),
            0u);

  // A read-only settings file stays as it was.
  const auto path = folder / kSettingsFileName;
  test::WriteFile(path, "CompanyName=Kept\r\n");
  // Write permission is removed for everyone, so the write fails and the file's content is
  // unchanged.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  state->SettingsPath = path;
  EXPECT_FALSE(WriteSettings(*state, ui));
  EXPECT_EQ(test::ReadFile(path), "CompanyName=Kept\r\n");
}

}  // namespace
}  // namespace tallis
