/*
 * Checks the program's start. It covers how the spreadsheet layer's version is probed, which error
 * numbers are tried again, how a settings path that cannot be used ends the start, and that the
 * credential store is left alone until a password is asked for. Each test builds fresh state with
 * test::NewState and a ScriptedUi that records messages instead of showing them. It then checks
 * what Startup returns and the exact text of every recorded message. Cases that need a read-only
 * mount, a pipe or /dev/zero are skipped when the host cannot provide them.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <iostream>
#include <stdexcept>

#include "core/app_state.h"
#include "core/settings_file.h"
#include "models/company_connection.h"
#include "platform/credential_store.h"
#include "support/company_fixture.h"
#include "support/fifo.h"
#include "support/mounts.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

// The probe is handed a function that returns the layer's version string. "16.0" maps to 2007 and
// "10.0" to 2003. A thrown exception gives 0, so a failing probe becomes a value and not an error.
TEST(Startup, SpreadsheetVersionProbe) {
  EXPECT_EQ(ProbeSpreadsheetVersion([] { return std::string("16.0"); }), 2007);
  EXPECT_EQ(ProbeSpreadsheetVersion([] { return std::string("10.0"); }), 2003);
  EXPECT_EQ(ProbeSpreadsheetVersion([]() -> std::string { throw std::runtime_error("none"); }), 0);
  // With the real layer passed in, the probe is expected to report 2007.
  EXPECT_EQ(ProbeSpreadsheetVersion(WorkbookLayerVersion), 2007);
}

// The choice goes by error number. 71 gives Retry with the disk text, and 5 gives End with the
// unrecoverable text, whose body carries the description after "Problem" and two spaces.
TEST(Startup, ErrorActionRetriesDiskErrorsOnly) {
  ScriptedUi ui;
  EXPECT_EQ(ErrorAction(ui, 71, "Disk not ready"), ErrorChoice::Retry);
  EXPECT_EQ(ErrorAction(ui, 5, "Invalid procedure call"), ErrorChoice::End);
  ASSERT_EQ(ui.messages.size(), 2u);
  // rfind with a start of 0 returns 0 only when the text begins with the given words, so this is a
  // prefix check.
  EXPECT_EQ(ui.messages[0].text.rfind("There is a problem accessing your disk.", 0), 0u);
  EXPECT_EQ(ui.messages[1].text.rfind("An unrecoverable error has ocurred.", 0), 0u);
  EXPECT_NE(ui.messages[1].text.find("Problem  Invalid procedure call"), std::string::npos);
}

// What the system says of a path through a file.
#ifdef _WIN32
constexpr const char* kNotAFolderText = "Path not found";
#else
// The platform's text for a path that runs through a regular file. It is compared verbatim inside
// the expected message below.
constexpr const char* kNotAFolderText = "Not a directory";
#endif

TEST(Startup, UnreadableSettingsFolderEndsAfterAFewTries) {
  // A disk error is tried again, up to three times; any other error ends the start at once.
  test::TempFolder folder;
  test::WriteFile(folder / "file", "x");
  std::filesystem::create_directory(folder / "kept");
  std::filesystem::create_directory(folder / "readonly");
  // The "kept" folder is mounted read-only at "readonly". When the host refuses the mount,
  // view.active() is false and the read-only case below is skipped.
  auto view = test::ScopedMount::ReadOnlyView(folder / "kept", folder / "readonly");
  const std::string support =
      "\r\n \r\nFor assistance please contact:\r\nTallis Reports support\r\n"
      "support@tallisreports.co.nz\r\n";
  // Every message a case produces must match its text exactly. The count tells the two paths
  // apart: 1 for error 76, which ends at once, and 3 for error 70, which is shown again on each
  // retry.
  struct Case {
    std::filesystem::path settings;
    std::string text;  // of each message
    size_t messages;
  } cases[] = {
      {folder / "file" / kSettingsFileName,
       "An unrecoverable error has ocurred.\r\n \r\nError      76\r\nProblem  " +
           (folder / "file" / kSettingsFileName).string() + ": " + kNotAFolderText + support,
       1},
      {folder / "readonly" / kSettingsFileName,
       "There is a problem accessing your disk.\r\nPlease check the disk and try again.\r\n \r\n"
       "Error      70\r\nProblem  " +
           (folder / "readonly" / kSettingsFileName).string() + ": Read-only file system" + support,
       3},
  };
  for (const auto& c : cases) {
    // Only the read-only case, the one expecting 3 messages, depends on the mount.
    if (c.messages == 3 && !view.active()) {
      std::cout << "read-only case skipped: " << view.why() << "\n";
      continue;
    }
    auto state = test::NewState();
    ScriptedUi ui;
    // Startup returns false whenever it ends the start.
    EXPECT_FALSE(Startup(*state, ui, c.settings));
    ASSERT_EQ(ui.messages.size(), c.messages) << c.settings;
    for (const auto& m : ui.messages) EXPECT_EQ(m.text, c.text);
  }
}

// Only a regular file of a settings file's size is read: a pipe or a device is refused at once,
// never waited on nor read without end, and so is a file far larger than settings.
TEST(Startup, ASettingsFileThatIsNoFileIsRefusedAtOnce) {
  // Three inputs that are not a readable settings file: a FIFO, the /dev/zero device, and a
  // regular file that is too large.
  test::TempFolder folder;
  const auto pipe = folder / "pipe.ini";
  const bool pipeMade = test::MakeFifo(pipe);
  const auto huge = folder / "huge.ini";
  test::WriteFile(huge, "ODBCUserID=Administrator\r\n");
  // resize_file pads with zero bytes up to kSettingsFileLimit + 1, the smallest size that is
  // refused. The message states the limit as 1024 KB.
  std::filesystem::resize_file(huge, kSettingsFileLimit + 1);
  const std::string notRegular = " is not a regular file (it is a pipe, a device or the like)";
  struct Case {
    std::filesystem::path settings;
    std::string why;
  } cases[] = {
      {pipe, notRegular},
      {"/dev/zero", notRegular},
      {huge, " is larger than a settings file can be (1024 KB)"},
  };
  for (const auto& c : cases) {
    // MakeFifo may fail where named pipes are not supported, and then the pipe case is skipped.
    if (c.settings == pipe && !pipeMade) continue;
    if (!std::filesystem::exists(c.settings)) continue;  // no /dev/zero here
    auto state = test::NewState();
    ScriptedUi ui;
    EXPECT_FALSE(Startup(*state, ui, c.settings)) << c.settings;
    ASSERT_EQ(ui.messages.size(), 1u) << c.settings;
    // The message suggests the settings file name in the same folder, built with parent_path() /
    // kSettingsFileName. For folder/pipe.ini it names folder/ followed by kSettingsFileName.
    EXPECT_EQ(ui.messages[0].text, "The settings file " + c.settings.string() + c.why +
                                       ", so it is not read; name the settings file itself, "
                                       "such as " +
                                       (c.settings.parent_path() / kSettingsFileName).string() +
                                       ".");
    EXPECT_EQ(ui.messages[0].icon, Icon::Critical);
  }
}

// A store that records being asked; the start must not ask it.
class WatchedStore : public CredentialStore {
 public:
  // Every call is counted, and load returns "secret" for any key. A test therefore sees both
  // whether the store was asked and what it handed back.
  std::optional<std::string> load(const std::string&) override {
    ++calls;
    return "secret";
  }
  void save(const std::string&, const std::string&) override { ++calls; }
  void remove(const std::string&) override { ++calls; }
  // The total number of load, save and remove calls made so far.
  int calls = 0;
};

TEST(Startup, DoesNotAskTheCredentialStore) {
  test::TempFolder folder;
  test::WriteFile(folder / kSettingsFileName, "ODBCUserID=Administrator\r\n");
  auto state = test::NewState();
  auto store = std::make_unique<WatchedStore>();
  // A reference is taken before ownership moves into the state, so the count can still be read
  // after the move.
  WatchedStore& watched = *store;
  state->Credentials = std::move(store);
  ScriptedUi ui;
  ASSERT_TRUE(Startup(*state, ui, folder / kSettingsFileName));
  EXPECT_EQ(watched.calls, 0);
  // The file has no password line and the store was not consulted, so the password stays empty
  // after the start.
  EXPECT_EQ(state->settings.ODBCPassword, "");
  // Asked once a password is needed.
  EXPECT_EQ(StoredPassword(*state), "secret");
  // Exactly one load, made by StoredPassword and not by Startup.
  EXPECT_EQ(watched.calls, 1);
}

}  // namespace
}  // namespace tallis
