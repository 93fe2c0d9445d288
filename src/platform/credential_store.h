#pragma once
// Where the data-file password lives between runs: the platform's secret store, never the
// settings file.
#include <map>
#include <optional>
#include <string>

namespace tallis {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  virtual std::optional<std::string> load(const std::string& key) = 0;
  virtual void save(const std::string& key, const std::string& secret) = 0;
  virtual void remove(const std::string& key) = 0;
};

// Keeps secrets for this run only.
class InMemoryCredentialStore : public CredentialStore {
 public:
  std::optional<std::string> load(const std::string& key) override {
    auto it = secrets_.find(key);
    if (it == secrets_.end()) return std::nullopt;
    return it->second;
  }
  void save(const std::string& key, const std::string& secret) override { secrets_[key] = secret; }
  void remove(const std::string& key) override { secrets_.erase(key); }

 private:
  std::map<std::string, std::string> secrets_;
};

inline constexpr const char* kPasswordCredentialKey = "ODBCPassword";

}  // namespace tallis
