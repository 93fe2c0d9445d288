#pragma once
// Windows' Credential Manager (generic credentials of this user on this computer) as the secret
// store: the desktop program on Windows needs no QtKeychain.
#include <string>

#include "platform/credential_store.h"

namespace tallis {

inline constexpr const char* kCredentialTargetPrefix = "tallis-reports/";

class CredentialManagerStore : public CredentialStore {
 public:
  // Each key is kept under the target name `prefix` + key.
  explicit CredentialManagerStore(std::string prefix = kCredentialTargetPrefix)
      : prefix_(std::move(prefix)) {}

  std::optional<std::string> load(const std::string& key) override;
  // A secret the Credential Manager refuses (too long, no profile) is kept for this run only.
  void save(const std::string& key, const std::string& secret) override;
  void remove(const std::string& key) override;

 private:
  std::string prefix_;
  InMemoryCredentialStore run_;
};

}  // namespace tallis
