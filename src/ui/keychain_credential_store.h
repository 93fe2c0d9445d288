#pragma once
// The platform's secret store (through QtKeychain). Where there is none, secrets live for the run.
#include "platform/credential_store.h"

namespace tallis {

class KeychainCredentialStore : public CredentialStore {
 public:
  std::optional<std::string> load(const std::string& key) override;
  void save(const std::string& key, const std::string& secret) override;
  void remove(const std::string& key) override;

 private:
  InMemoryCredentialStore run_;
};

}  // namespace tallis
