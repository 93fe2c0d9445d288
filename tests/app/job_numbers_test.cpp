/*
 * Tests splitting a job-number list at commas and matching the wanted numbers against the
 * company's jobs. An exact match wins; otherwise one match ignoring case is taken, and more than
 * one is refused. The refusal text escapes control characters, and is empty when everything
 * resolved.
 */
#include "app/job_numbers.h"

#include <gtest/gtest.h>

namespace tallis {
namespace {

// Blanks and tabs around an item are dropped, as are empty items, but blanks inside an item are
// kept.
TEST(JobNumbers, SplitAtCommasKeepingBlanksInside) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {"", {}},
      {"N101", {"N101"}},
      {"N 101", {"N 101"}},  // a blank inside is part of the number
      {" N101 , S102,", {"N101", "S102"}},
      {"N101,,  ,S102", {"N101", "S102"}},
      {"\tA 1\t,B  2 ", {"A 1", "B  2"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitJobNumbers(c.text), c.items) << c.text;
}

TEST(JobNumbers, ExactThenTheOneMatchIgnoringCase) {
  // Holds two numbers that differ only in case, a number with a blank inside, and a non-ASCII
  // capital, for folding beyond ASCII.
  const std::vector<std::string> offered = {"AB1", "ab1", "N101", "N 101", "Élan", "s102"};
  struct Case {
    std::vector<std::string> wanted;
    std::vector<std::string> numbers, unknown;
    std::vector<std::string> ambiguous;  // the wanted numbers refused as ambiguous
  } cases[] = {
      {{"AB1"}, {"AB1"}, {}, {}},
      {{"ab1"}, {"ab1"}, {}, {}},
      {{"ab1", "AB1"}, {"ab1", "AB1"}, {}, {}},  // both kept, neither dropped
      {{"Ab1"}, {}, {}, {"Ab1"}},                // two jobs differ from it only in case
      {{"n101"}, {"N101"}, {}, {}},
      {{"N 101"}, {"N 101"}, {}, {}},  // not N101
      {{"S102", "s102"}, {"s102"}, {}, {}},
      {{"élan"}, {"Élan"}, {}, {}},
      {{"N101", "N102"}, {"N101"}, {"N102"}, {}},
      {{"N1O1"}, {}, {"N1O1"}, {}},
  };
  for (const auto& c : cases) {
    const auto match = MatchJobNumbers(c.wanted, offered);
    // Each case is labelled by its first wanted number.
    const std::string what = c.wanted.front();
    EXPECT_EQ(match.numbers, c.numbers) << what;
    EXPECT_EQ(match.unknown, c.unknown) << what;
    std::vector<std::string> ambiguous;
    for (const auto& a : match.ambiguous) ambiguous.push_back(a.wanted);
    EXPECT_EQ(ambiguous, c.ambiguous) << what;
  }
}

TEST(JobNumbers, RefusalsListTheCandidatesAndShowControlsSafely) {
  // Control characters in a number are shown as \x with two upper-case hex digits, so ESC prints
  // as \x1B.
  const std::vector<std::string> offered = {"AB1", "ab1", "N\x1b[2J"};
  EXPECT_EQ(JobNumbersProblem(MatchJobNumbers({"Ab1"}, offered), offered),
            "job number Ab1 matches 2 jobs when letter case is ignored (AB1, ab1): give it "
            "exactly as one of them");
  EXPECT_EQ(JobNumbersProblem(MatchJobNumbers({"Z\x07"}, offered), offered),
            "no job numbered Z\\x07 in the company file; the job numbers are: AB1, ab1, "
            "N\\x1B[2J");
  // Empty because both numbers resolve: n\x1b[2j matches the escape-bearing number only ignoring
  // case.
  EXPECT_EQ(JobNumbersProblem(MatchJobNumbers({"AB1", "n\x1b[2j"}, offered), offered), "");
}

}  // namespace
}  // namespace tallis
