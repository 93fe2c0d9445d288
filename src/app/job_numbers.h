#pragma once
// The job numbers a run names on the command line, matched to the jobs the company file offers.
#include <string>
#include <vector>

namespace tallis {

struct JobNumbersMatch {
  std::vector<std::string> numbers;  // the jobs matched, as the company file writes them, each once
  std::vector<std::string> unknown;  // named but matching no job
  struct Ambiguous {
    std::string wanted;
    std::vector<std::string> candidates;
  };
  std::vector<Ambiguous> ambiguous;  // matching several jobs ignoring case, none exactly
};

// The items of a --jobs text separated by commas, without blanks at either end; blanks inside an
// item are part of the job number.
std::vector<std::string> SplitJobNumbers(const std::string& text);

// Each wanted number matches the job of exactly that number, else the one job whose number differs
// only in letter case; several such jobs make it ambiguous.
JobNumbersMatch MatchJobNumbers(const std::vector<std::string>& wanted,
                                const std::vector<std::string>& offered);

// The reason to refuse the match (unknown or ambiguous numbers), shown safely; empty when none.
// An unknown number lists the sites offered and the regions' numbers.
std::string JobNumbersProblem(const JobNumbersMatch& match, const std::vector<std::string>& offered,
                              const std::vector<std::string>& regions = {});

}  // namespace tallis
