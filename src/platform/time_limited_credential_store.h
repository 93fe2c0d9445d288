#pragma once
// A credential store that waits a bounded time for the platform's secret store. A secret service
// that does not answer (D-Bus waits 25 s by default) must never hold up the program: after the
// first call that runs out of time the store is given up for the run, and secrets live in memory.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>

#include "platform/credential_store.h"

namespace tallis {

// Waits for `answered` at most `limit`; true when it came in time. The clock's wait by default;
// a test passes its own to say when the time has run out.
using AnswerWait =
    std::function<bool(const std::shared_future<void>& answered, std::chrono::milliseconds limit)>;

bool WaitOnTheClock(const std::shared_future<void>& answered, std::chrono::milliseconds limit);

class TimeLimitedCredentialStore : public CredentialStore {
 public:
  // `inner` is called on a thread of its own; it must not need the caller's thread.
  TimeLimitedCredentialStore(std::shared_ptr<CredentialStore> inner,
                             std::chrono::milliseconds limit = std::chrono::seconds(1),
                             AnswerWait wait = WaitOnTheClock);

  std::optional<std::string> load(const std::string& key) override;
  void save(const std::string& key, const std::string& secret) override;
  void remove(const std::string& key) override;

  // False once a call to the inner store ran out of time.
  bool answering() const { return !givenUp_; }

 private:
  std::shared_ptr<CredentialStore> inner_;
  std::chrono::milliseconds limit_;
  AnswerWait wait_;
  bool givenUp_ = false;
  InMemoryCredentialStore run_;
  std::set<std::string> asked_;
};

}  // namespace tallis
