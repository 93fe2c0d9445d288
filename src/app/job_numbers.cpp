/*
 * Splits a --jobs text into job numbers, matches them to the numbers the company file offers, and
 * words any refusal. MatchJobNumbers tries each wanted number exactly first, then by comparing
 * FoldedCase forms. It sorts each number into the matched list, the unknown list or the ambiguous
 * list. JobNumbersProblem turns the unknown and ambiguous lists into one message, with the parts
 * joined by "; ". Every number is passed through VisibleText before it is shown.
 */
#include "app/job_numbers.h"

#include <algorithm>

#include "platform/text_codec.h"

namespace tallis {

std::vector<std::string> SplitJobNumbers(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  // The test is <= rather than < so the loop runs once more after a trailing comma; the empty item
  // found there is dropped. Empty text runs once and yields nothing, and "A, ,B" yields "A" and
  // "B".
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const size_t first = text.find_first_not_of(" \t", start);
    // An item that is all blanks is skipped. That covers first == npos, and also a first
    // blank-free character that lies past the next comma.
    if (first != std::string::npos && first < end) {
      // Here first < end, so end is at least 1 and end - 1 cannot wrap. The search also stops at
      // text[first] at the latest, so last >= first.
      const size_t last = text.find_last_not_of(" \t", end - 1);
      items.push_back(text.substr(first, last - first + 1));
    }
    start = end + 1;
  }
  return items;
}

JobNumbersMatch MatchJobNumbers(const std::vector<std::string>& wanted,
                                const std::vector<std::string>& offered) {
  JobNumbersMatch match;
  // Keeps the first-seen order and drops repeats. "A1,a1" against an offered "A1" selects that job
  // once.
  auto take = [&](const std::string& number) {
    if (std::find(match.numbers.begin(), match.numbers.end(), number) == match.numbers.end())
      match.numbers.push_back(number);
  };
  for (const auto& w : wanted) {
    // An exact match wins outright, even when other offered numbers differ from it only in letter
    // case.
    if (std::find(offered.begin(), offered.end(), w) != offered.end()) {
      take(w);
      continue;
    }
    // Reached only when no offered number equals w exactly, so every candidate here differs from w
    // in letter case.
    std::vector<std::string> candidates;
    const std::string folded = FoldedCase(w);
    for (const auto& o : offered)
      if (FoldedCase(o) == folded) candidates.push_back(o);
    if (candidates.size() == 1)
      take(candidates.front());
    else if (candidates.empty())
      match.unknown.push_back(w);
    else
      match.ambiguous.push_back({w, candidates});
  }
  return match;
}

std::string JobNumbersProblem(const JobNumbersMatch& match, const std::vector<std::string>& offered,
                              const std::vector<std::string>& regions) {
  // Joins the numbers with ", ", each passed through VisibleText so control characters cannot
  // reach the message.
  auto list = [](const std::vector<std::string>& numbers) {
    std::string text;
    for (const auto& n : numbers) text += (text.empty() ? "" : ", ") + VisibleText(n);
    return text;
  };
  std::string problem;
  // Every unknown number goes into one sentence. The sentence lists every offered job, or
  // "(none)", and adds the region numbers only when some are given.
  if (!match.unknown.empty())
    problem = "no job numbered " + list(match.unknown) +
              " in the company file; the job numbers are: " +
              (offered.empty() ? std::string("(none)") : list(offered)) +
              (regions.empty() ? std::string() : "; the region numbers are: " + list(regions));
  // Each ambiguous number adds its own clause after the unknown-number sentence, and the two are
  // joined by "; ".
  for (const auto& a : match.ambiguous)
    problem += (problem.empty() ? "" : "; ") + std::string("job number ") + VisibleText(a.wanted) +
               " matches " + std::to_string(a.candidates.size()) +
               " jobs when letter case is ignored (" + list(a.candidates) +
               "): give it exactly as one of them";
  return problem;
}

}  // namespace tallis
