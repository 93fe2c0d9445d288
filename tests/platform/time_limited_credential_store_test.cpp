#include "platform/time_limited_credential_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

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

// The test says when time has run out: at once, before the silent store could ever answer.
struct TimeRunsOut {
  bool operator()(const std::shared_future<void>&, std::chrono::milliseconds limit) {
    limits.push_back(limit);
    return false;
  }
  std::vector<std::chrono::milliseconds>& limits;
};

// Waits for the answer that must come; a deadline, not a time limit, so that a hang fails.
bool AnswerComes(const std::shared_future<void>& answered, std::chrono::milliseconds) {
  if (answered.wait_for(std::chrono::seconds(30)) == std::future_status::ready) return true;
  ADD_FAILURE() << "the store did not answer within 30 seconds";
  return false;
}

TEST(TimeLimitedCredentialStore, GivesUpOnAStoreThatDoesNotAnswerAndKeepsSecretsForTheRun) {
  std::promise<void> release;
  auto silent = std::make_shared<SilentStore>(release.get_future().share());
  std::vector<std::chrono::milliseconds> limits;
  TimeLimitedCredentialStore store(silent, std::chrono::milliseconds(50), TimeRunsOut{limits});
  EXPECT_EQ(store.load("ODBCPassword"), std::nullopt);
  EXPECT_FALSE(store.answering());
  EXPECT_EQ(limits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(50)});
  // Given up: later calls never reach the silent store again.
  store.save("ODBCPassword", "s3cret");
  EXPECT_EQ(store.load("ODBCPassword"), "s3cret");
  store.remove("ODBCPassword");
  EXPECT_EQ(store.load("ODBCPassword"), std::nullopt);
  EXPECT_EQ(limits.size(), 1u);
  release.set_value();
}

TEST(TimeLimitedCredentialStore, TheClocksWaitEndsAtTheLimitOrTheAnswer) {
  std::promise<void> never;
  EXPECT_FALSE(WaitOnTheClock(never.get_future().share(), std::chrono::milliseconds(0)));
  std::promise<void> came;
  came.set_value();
  EXPECT_TRUE(WaitOnTheClock(came.get_future().share(), std::chrono::hours(1)));
}

TEST(TimeLimitedCredentialStore, PassesAnswersThroughAndAsksOncePerKey) {
  auto inner = std::make_shared<InMemoryCredentialStore>();
  inner->save("ODBCPassword", "kept");
  TimeLimitedCredentialStore store(inner, std::chrono::seconds(1), AnswerComes);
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
