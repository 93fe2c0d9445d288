/*
 * Runs the pack command with only the save-password option, giving it typed input and an in-memory
 * credential store or none. It checks the exit status and what the store holds after each run.
 */
#include "app/pack_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/credential_store.h"

namespace tallis {
namespace {

TEST(PackCommand, KeepsTheMailPasswordFromStandardInputInTheStore) {
  PackOptions o;
  o.saveSmtpPassword = true;
  InMemoryCredentialStore store;
  // Only the first line is kept, without its CR LF ending, and the line after it is ignored.
  std::istringstream typed("Kitchen 27\r\nnext line\n");
  EXPECT_EQ(RunPackCommand(o, {}, {}, std::nullopt, typed, &store), 0);
  EXPECT_EQ(store.load(kSmtpCredentialKey), "Kitchen 27");
  // Nothing typed keeps what was kept; no store at all is refused.
  std::istringstream nothing("");
  EXPECT_NE(RunPackCommand(o, {}, {}, std::nullopt, nothing, &store), 0);
  EXPECT_EQ(store.load(kSmtpCredentialKey), "Kitchen 27");
  std::istringstream again("other\n");
  EXPECT_NE(RunPackCommand(o, {}, {}, std::nullopt, again, nullptr), 0);
}

}  // namespace
}  // namespace tallis
