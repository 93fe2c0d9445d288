#include "platform/time_limited_credential_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace tallis {
namespace {

// A secret store that answers only when released, like a secret service that never replies.
class SilentStore : public CredentialStore {
 public:
  explicit SilentStore(std::shared_future<void> release) : release_(std::move(release)) {}
  std::optional<std::string> load(const std::string&) override {
    ++calls;
    release_.wait();
    return "late";
  }
  void save(const std::string&, const std::string&) override {
    ++calls;
    release_.wait();
  }
  void remove(const std::string&) override {
    ++calls;
    release_.wait();
  }
  std::atomic<int> calls = 0;

 private:
  std::shared_future<void> release_;
};

TEST(TimeLimitedCredentialStore, GivesUpOnAStoreThatDoesNotAnswerAndKeepsSecretsForTheRun) {
  std::promise<void> release;
  auto silent = std::make_shared<SilentStore>(release.get_future().share());
  TimeLimitedCredentialStore store(silent, std::chrono::milliseconds(50));
  EXPECT_EQ(store.load("ODBCPassword"), std::nullopt);
  EXPECT_FALSE(store.answering());
  // Given up: later calls never reach the silent store again.
  store.save("ODBCPassword", "s3cret");
  EXPECT_EQ(store.load("ODBCPassword"), "s3cret");
  store.remove("ODBCPassword");
  EXPECT_EQ(store.load("ODBCPassword"), std::nullopt);
  EXPECT_EQ(silent->calls, 1);
  release.set_value();
}

TEST(TimeLimitedCredentialStore, PassesAnswersThroughAndAsksOncePerKey) {
  auto inner = std::make_shared<InMemoryCredentialStore>();
  inner->save("ODBCPassword", "kept");
  TimeLimitedCredentialStore store(inner, std::chrono::seconds(10));
  EXPECT_EQ(store.load("ODBCPassword"), "kept");
  EXPECT_EQ(store.load("Other"), std::nullopt);
  inner->save("Other", "added behind its back");
  EXPECT_EQ(store.load("Other"), std::nullopt);  // asked once per run
  store.save("New", "x");
  EXPECT_EQ(inner->load("New"), "x");
  store.remove("ODBCPassword");
  EXPECT_EQ(inner->load("ODBCPassword"), std::nullopt);
  EXPECT_TRUE(store.answering());
}

}  // namespace
}  // namespace tallis
