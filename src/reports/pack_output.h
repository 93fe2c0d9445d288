#pragma once
// The month's pack as one workbook and its PDF: a cover (contents, completeness findings, what
// needs attention, the sites' league table), then each report's sheets, its summary first.
#include <filesystem>
#include <string>
#include <vector>

#include "layout/pack_cover.h"
#include "platform/date.h"
#include "reports/laid_out_report.h"

namespace tallis {

class Ui;

// The reports of a pack in their order, each with the words of its contents entry. The cover's
// attention list and league table come from the report marked `attention` (the budget report).
struct PackReport {
  LaidOutReport report;
  std::string contentsTitle;  // "Job Budget Report: period 8 and the year to date"
  std::string summaryName;    // its summary sheet's name in the pack, "Budget Summary"
  bool attention = false;
};

struct PackFiles {
  bool written = false;  // both files; false, the user told why
  std::filesystem::path workbook, pdf;
};

// Lays the pack out from `cover` (its heading, style and findings) and the reports, and writes
// STEM.xlsx and STEM.pdf in `folder`; an existing file is replaced only with `replace`.
PackFiles WritePack(std::vector<PackReport>& reports, PackCover cover,
                    const std::filesystem::path& folder, const std::string& stem, bool replace,
                    Date today, DateOrder order, Ui& ui);

}  // namespace tallis
