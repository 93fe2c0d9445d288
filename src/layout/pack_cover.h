#pragma once
// The cover of the month's pack: what it is and of when, what the completeness checks found,
// what needs attention, the sites' league table and the contents, each entry a link to its
// report (and, once the pages are counted, the page it starts on).
#include <string>
#include <vector>

#include "engine/attention.h"
#include "engine/league_table.h"
#include "layout/print_style.h"
#include "layout/report_output.h"
#include "layout/summary_writer.h"

namespace tallis {

inline constexpr const char* kPackCoverSheetName = "Pack";
inline constexpr const char* kNoFindingsText = "The completeness checks found nothing to report.";

struct CoverLink {
  int sheet = 0;  // 0: none
  long long row = 0;
  int column = 1;
};

struct ContentsEntry {
  std::string title;  // "Job Trading Report: period 8"
  int sheet = 0;      // its first sheet in the pack
};

struct PackCover {
  PrintStyle style;
  std::string title;       // "Management pack P8 2027"
  std::string periodLine;  // the period's dates and the basis
  std::vector<std::string> findings;
  // What needs attention, from the summary `tables` of one report, with where each item's line is.
  std::vector<SummaryTable> tables;
  AttentionList attention;
  std::vector<CoverLink> attentionLines;
  // The sites ranked, from `leagueTable`'s summary, over the periods `leagueBasis` names.
  LeagueTable league;
  const SiteSummary* leagueSummary = nullptr;
  std::string leagueBasis;
  std::vector<ContentsEntry> contents;
};

// Where the contents' page numbers go, once the pages are counted.
struct WrittenCover {
  std::vector<long long> contentsRows;
};

// Writes the cover on the current sheet, named "Pack".
WrittenCover WritePackCover(ReportOutput& out, const PackCover& cover);

// Each contents entry's first page ("page 3"), in the entries' order.
void WriteContentsPages(WorkbookWriter& w, int coverSheet, const WrittenCover& cover,
                        const std::vector<int>& firstPages);

}  // namespace tallis
