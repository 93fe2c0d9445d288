#pragma once
// What one report is made of, as data: the one report driver runs every plan in the same order
// (check, read the periods, accounts and journal, the budgets, compute, lay out, save).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/attention.h"
#include "engine/posting.h"
#include "engine/report_sections.h"
#include "engine/site_summary.h"
#include "layout/section_writer.h"
#include "sources/budget_file.h"
#include "sources/period_file.h"

namespace tallis {

struct NamedFile;

// One read of the journal: the records of periods first..last (positions in the period workbook)
// posted into `slot`.
struct JournalPass {
  size_t first = 0, last = 0;
  PostingSlot slot = PostingSlot::Actual;
};

enum class BudgetSource { None, Workbook, CompanyFile };

struct BudgetPlan {
  BudgetSource source = BudgetSource::None;
  BudgetSums sums = BudgetSums::Periods;
  // The periods whose budgets the report shows or adds up: a budget workbook is read (and can
  // stop the report) in these only.
  std::array<bool, 12> used = AllPeriods();
};

// Where the chart of sales and gross margin by period goes, when the report has one section.
enum class ChartPlace { None, OnSummaryElseUnder, Under };

// One table of the summary: where its figures stand in the sections, and what they are.
struct SummaryBlock {
  SummaryColumns columns;
  // Over the table: this year's figures ("Year to date: Actual P1–P8 2027"), then what they are
  // set against where the summary shows it ("budget P1–P8 2027", "previous year P1–P8 2026").
  std::string basis, budgetBasis, lastYearBasis;
  // What the attention list and the red rule look at in this table, over which periods ("P8").
  Comparison comparison = Comparison::None;
  std::string periods;
};

struct SummaryPlan {
  std::vector<SummaryBlock> blocks;
  // The summary's period line, in place of the report's own when set.
  std::function<std::string(const std::vector<Period>&)> periodLine;
};

struct ReportPlan {
  size_t periodRows = 0;  // rows of the period workbook read; 0 reads none
  // The journal reads, from the periods read.
  std::function<std::vector<JournalPass>(const std::vector<Period>&)> journal;
  // Periods whose actuals the report shows: none of them with a record earns a warning.
  std::array<bool, 12> shownPeriods{};
  // Last year's periods the report compares with: a warning when the period workbook lacks any.
  std::array<bool, 12> lastYearShown{};
  bool shownTotal = false;  // the Actual slot is shown too
  BudgetPlan budgets;
  std::function<std::vector<ReportSection>(const SectionSource&)> sections;
  std::function<SectionLayout(const std::vector<Period>&)> layout;
  std::optional<SummaryPlan> summary;  // sites reported separately open with a summary sheet
  ChartPlace chart = ChartPlace::None;
  bool showsReadDates = false;  // the debug setting shows the dates read
};

// Where budgets come from: the budget workbook when the settings name one, else `otherwise`.
BudgetSource BudgetSourceOf(const NamedFile& budgetFile, BudgetSource otherwise);

}  // namespace tallis
