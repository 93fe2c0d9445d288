/*
 * Keeps secrets as generic credentials in the Windows Credential Manager, each under the prefix
 * plus the key, with an in-memory store as a fallback for this run. load checks the run store
 * first. save clears that run copy when CredWriteW succeeds and fills it when the write fails.
 * remove clears both stores. Secrets cross to Windows as UTF-16, and the wide copies made here are
 * zeroed before their memory is released.
 */
#include "platform/credential_manager_store_windows.h"

#include <windows.h>
// CredReadW, CredWriteW, CredDeleteW
#include <wincred.h>

#include <memory>

#include "platform/wide_text_windows.h"

namespace tallis {
namespace {

// A secret's UTF-16 copy, wiped before its memory is given back.
class WipedWide {
 public:
  explicit WipedWide(std::wstring text) : text_(std::move(text)) {}
  // Only size() characters are zeroed. SecureZeroMemory is used because a plain memset on memory
  // about to be freed may be optimized away.
  ~WipedWide() { SecureZeroMemory(text_.data(), text_.size() * sizeof(wchar_t)); }
  // Copying is forbidden, so this wrapper can never produce a second, unwiped copy of the secret.
  WipedWide(const WipedWide&) = delete;
  WipedWide& operator=(const WipedWide&) = delete;
  std::wstring& text() { return text_; }

 private:
  std::wstring text_;
};

// Deleter that hands the credential from CredReadW back to CredFree, so every return after the
// read releases it.
struct CredentialFree {
  void operator()(CREDENTIALW* credential) const { CredFree(credential); }
};

}  // namespace

std::optional<std::string> CredentialManagerStore::load(const std::string& key) {
  // A run-only entry exists only after a refused save, and it wins over whatever the Credential
  // Manager still holds.
  if (auto kept = run_.load(key)) return kept;
  const std::wstring target = WideOfUtf8(prefix_ + key);
  CREDENTIALW* found = nullptr;
  // Any read failure, including a target never saved, yields no secret.
  if (!CredReadW(target.c_str(), CRED_TYPE_GENERIC, 0, &found)) return std::nullopt;
  std::unique_ptr<CREDENTIALW, CredentialFree> credential(found);
  // Kept as UTF-16, as Windows keeps passwords; an odd byte count is not ours.
  if (credential->CredentialBlobSize % sizeof(wchar_t) != 0) return std::nullopt;
  // The blob is read as wchar_t units: a 10-byte blob gives 5 UTF-16 units.
  WipedWide wide(std::wstring(reinterpret_cast<const wchar_t*>(credential->CredentialBlob),
                              credential->CredentialBlobSize / sizeof(wchar_t)));
  // The blob's bytes are zeroed here, before CredFree releases them when credential goes out of
  // scope.
  SecureZeroMemory(credential->CredentialBlob, credential->CredentialBlobSize);
  return Utf8OfWide(wide.text());
}

void CredentialManagerStore::save(const std::string& key, const std::string& secret) {
  std::wstring target = WideOfUtf8(prefix_ + key);
  // The user name is the bare key and the target is the prefixed one: with the default prefix, key
  // ODBCPassword is written under tallis-reports/ODBCPassword.
  std::wstring user = WideOfUtf8(key);
  WipedWide wide(WideOfUtf8(secret));
  CREDENTIALW credential{};
  credential.Type = CRED_TYPE_GENERIC;
  credential.TargetName = target.data();
  credential.UserName = user.data();
  // The size is in bytes, not characters: a 6-character secret gives 12.
  credential.CredentialBlobSize = static_cast<DWORD>(wide.text().size() * sizeof(wchar_t));
  // The blob points into wide, which lives until after CredWriteW returns.
  credential.CredentialBlob = reinterpret_cast<BYTE*>(wide.text().data());
  credential.Persist = CRED_PERSIST_LOCAL_MACHINE;  // this user on this computer, not roaming
  if (CredWriteW(&credential, 0)) {
    // A successful write drops any run-only copy, so load then reads the stored one.
    run_.remove(key);
  } else {
    run_.save(key, secret);
  }
}

void CredentialManagerStore::remove(const std::string& key) {
  run_.remove(key);
  const std::wstring target = WideOfUtf8(prefix_ + key);
  // The result is ignored, so a failed delete is not reported.
  CredDeleteW(target.c_str(), CRED_TYPE_GENERIC, 0);  // a key never saved is already gone
}

}  // namespace tallis
