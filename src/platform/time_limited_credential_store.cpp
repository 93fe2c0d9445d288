#include "platform/time_limited_credential_store.h"

#include <functional>
#include <future>
#include <thread>

namespace tallis {
namespace {

// Runs `call` on its own thread and waits at most `limit`. A call that overruns keeps running
// detached; it holds its own reference to the store, so nothing it uses goes away under it.
template <typename T>
std::optional<T> CallWithin(const std::shared_ptr<CredentialStore>& inner,
                            std::chrono::milliseconds limit, const AnswerWait& wait, bool& timedOut,
                            std::function<T(CredentialStore&)> call) {
  auto promise = std::make_shared<std::promise<T>>();
  auto answer = promise->get_future();
  auto answered = std::make_shared<std::promise<void>>();
  std::shared_future<void> came = answered->get_future().share();
  std::thread([inner, promise, answered, call = std::move(call)] {
    try {
      promise->set_value(call(*inner));
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
    answered->set_value();
  }).detach();
  if (!wait(came, limit) || answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    timedOut = true;
    return std::nullopt;
  }
  try {
    return answer.get();
  } catch (...) {
    return std::nullopt;  // a failing store is a store without the secret
  }
}

}  // namespace

bool WaitOnTheClock(const std::shared_future<void>& answered, std::chrono::milliseconds limit) {
  return answered.wait_for(limit) == std::future_status::ready;
}

TimeLimitedCredentialStore::TimeLimitedCredentialStore(std::shared_ptr<CredentialStore> inner,
                                                       std::chrono::milliseconds limit,
                                                       AnswerWait wait)
    : inner_(std::move(inner)), limit_(limit), wait_(std::move(wait)) {}

std::optional<std::string> TimeLimitedCredentialStore::load(const std::string& key) {
  if (auto kept = run_.load(key)) return kept;
  if (givenUp_ || asked_.count(key)) return std::nullopt;
  asked_.insert(key);
  auto found = CallWithin<std::optional<std::string>>(
      inner_, limit_, wait_, givenUp_, [key](CredentialStore& s) { return s.load(key); });
  if (!found || !*found) return std::nullopt;
  run_.save(key, **found);
  return *found;
}

void TimeLimitedCredentialStore::save(const std::string& key, const std::string& secret) {
  run_.save(key, secret);
  if (givenUp_) return;
  CallWithin<bool>(inner_, limit_, wait_, givenUp_, [key, secret](CredentialStore& s) {
    s.save(key, secret);
    return true;
  });
}

void TimeLimitedCredentialStore::remove(const std::string& key) {
  run_.remove(key);
  asked_.insert(key);  // known to be absent now
  if (givenUp_) return;
  CallWithin<bool>(inner_, limit_, wait_, givenUp_, [key](CredentialStore& s) {
    s.remove(key);
    return true;
  });
}

}  // namespace tallis
