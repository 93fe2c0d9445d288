#pragma once
// The month's pack as a mail: its subject, its plain-text body and the files attached.
#include <string>
#include <vector>

#include "engine/completeness.h"
#include "platform/date.h"
#include "platform/mail_message.h"
#include "reports/laid_out_report.h"

namespace tallis {

struct PackDescription {
  std::string company;
  int year = 0;    // the financial year
  int period = 0;  // 1 to 12
  Date first{}, last{};
  DateOrder order = DateOrder::DayFirst;
  std::string budgetSource;  // "the budget workbook NAME" or "the company file's job budgets"
  std::vector<Finding> findings;
  std::vector<std::string> attention;  // what needs attention, a line each
  std::vector<std::string> files;      // the file names written, as attached
};

// "Bistro Ltd — management pack P8 2027".
std::string PackSubject(const PackDescription& pack);

// The lines of the body: the period and its dates, the basis, the findings, what needs
// attention, the files.
std::string PackBody(const PackDescription& pack);

// The attention list of a laid-out report as lines of text: "Invercargill Cafe (S110): Wage
// Cost % 28.38% against budget 26.22%, 2.16 points adverse (P8)".
std::vector<std::string> AttentionLines(const LaidOutReport& report);

}  // namespace tallis
