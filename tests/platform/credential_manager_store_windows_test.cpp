/*
 * Tests the Windows Credential Manager store against the real credential store, using a prefix
 * kept for tests. The fixture deletes the test targets before and after each test so that every
 * run starts empty. LoadAfresh reads through a new store. The tests cover replacing, removing,
 * missing keys, varied and empty secrets, the stored form and an oversized secret.
 */
#include "platform/credential_manager_store_windows.h"

#include <gtest/gtest.h>
#include <windows.h>
// CredReadW, CredDeleteW
#include <wincred.h>

#include <string>

namespace tallis {
namespace {

// The tests' own target names, apart from the program's.
constexpr const char* kTestPrefix = "tallis-reports-test/";

class CredentialManagerStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    // The results are ignored, so deleting a target that is not there does no harm.
    for (const wchar_t* target : {L"tallis-reports-test/Password", L"tallis-reports-test/Other",
                                  L"tallis-reports-test/Long"})
      CredDeleteW(target, CRED_TYPE_GENERIC, 0);
  }
  // A store of its own, so that nothing comes from the first one's memory.
  static std::optional<std::string> LoadAfresh(const std::string& key) {
    return CredentialManagerStore(kTestPrefix).load(key);
  }
};

TEST_F(CredentialManagerStoreTest, SavedSecretsOutliveTheStoreAndAreReplacedAndRemoved) {
  CredentialManagerStore store(kTestPrefix);
  store.save("Password", "first one");
  // A second key under the same prefix must survive the first key's removal.
  store.save("Other", "kept apart");
  EXPECT_EQ(LoadAfresh("Password"), "first one");
  store.save("Password", "second");
  EXPECT_EQ(LoadAfresh("Password"), "second");
  // The original store also sees the replacement.
  EXPECT_EQ(store.load("Password"), "second");
  store.remove("Password");
  EXPECT_EQ(LoadAfresh("Password"), std::nullopt);
  EXPECT_EQ(store.load("Password"), std::nullopt);
  EXPECT_EQ(LoadAfresh("Other"), "kept apart");
}

TEST_F(CredentialManagerStoreTest, AMissingKeyIsNothingAndRemovingItIsHarmless) {
  CredentialManagerStore store(kTestPrefix);
  EXPECT_EQ(store.load("Password"), std::nullopt);
  store.remove("Password");
  EXPECT_EQ(store.load("Password"), std::nullopt);
}

TEST_F(CredentialManagerStoreTest, SecretsOfEveryScriptAndEmptyOnesComeBackWhole) {
  CredentialManagerStore store(kTestPrefix);
  for (const std::string secret :
       {"Kia ora \xC4\x81\xC4\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x94\x91", "p\"a's;s w\\rd",
        ""}) {
    store.save("Password", secret);
    // Each secret, the empty one included, reads back byte for byte through a new store.
    EXPECT_EQ(LoadAfresh("Password"), secret);
  }
}

TEST_F(CredentialManagerStoreTest, KeptAsAGenericCredentialInUtf16UnderTheTargetName) {
  CredentialManagerStore(kTestPrefix)
      .save("Password",
            "\xC4\x81"
            "b");
  CREDENTIALW* found = nullptr;
  ASSERT_TRUE(CredReadW(L"tallis-reports-test/Password", CRED_TYPE_GENERIC, 0, &found));
  // The blob size is in bytes, so it is divided by the size of wchar_t to get the character count.
  const std::wstring blob(reinterpret_cast<const wchar_t*>(found->CredentialBlob),
                          found->CredentialBlobSize / sizeof(wchar_t));
  const DWORD persist = found->Persist;
  // The fields are copied out before CredFree releases the record.
  CredFree(found);
  EXPECT_EQ(blob,
            L"\x0101"
            L"b");
  // Local-machine persistence keeps the credential across logon sessions on this computer.
  EXPECT_EQ(persist, static_cast<DWORD>(CRED_PERSIST_LOCAL_MACHINE));
}

// Beyond what the Credential Manager holds (2,560 bytes): the run still has it.
TEST_F(CredentialManagerStoreTest, ASecretTooLongToKeepStaysForTheRun) {
  CredentialManagerStore store(kTestPrefix);
  const std::string secret(2000, 'k');
  store.save("Long", secret);
  // Only the same store is asked, because a new store would find nothing kept.
  EXPECT_EQ(store.load("Long"), secret);
}

}  // namespace
}  // namespace tallis
