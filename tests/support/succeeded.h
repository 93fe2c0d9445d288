#pragma once
// A Result checked in a test: success, or a failed assertion that shows the failure's words.
#include <gtest/gtest.h>

#include <string>

#include "platform/result.h"

namespace tallis::test {

template <class T>
::testing::AssertionResult Succeeded(const Result<T>& result) {
  if (result) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << result.failure().message();
}

// The failure's words; empty when the step succeeded.
template <class T>
std::string FailureText(const Result<T>& result) {
  return result ? std::string() : result.failure().text;
}

}  // namespace tallis::test
