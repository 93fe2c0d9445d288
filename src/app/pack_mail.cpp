/*
 * Builds the mail's subject and plain-text body from a PackDescription. AttentionLines turns a
 * laid-out report's attention items into the text lines that fill the description's `attention`
 * list. The findings section is written even when there are none, while the attention and
 * attached-files sections appear only when they have entries.
 */
#include "app/pack_mail.h"

namespace tallis {

std::string PackSubject(const PackDescription& p) {
  return p.company + " \xE2\x80\x94 management pack P" + std::to_string(p.period) + " " +
         std::to_string(p.year);
}

std::string PackBody(const PackDescription& p) {
  std::string body = "Management pack of " + p.company + "\n";
  body += "Period " + std::to_string(p.period) + " of " + std::to_string(p.year) + ", " +
          DateText(p.first, p.order) + " to " + DateText(p.last, p.order) + "\n";
  body += "Basis: actual amounts excluding tax from the company file's job journal; budgets from " +
          p.budgetSource + "\n";
  body += "\n";
  if (p.findings.empty()) {
    body += "Completeness checks: no findings\n";
  } else {
    // The count picks the noun: 1 gives "1 finding", 3 gives "3 findings".
    body += "Completeness checks: " + std::to_string(p.findings.size()) +
            (p.findings.size() == 1 ? " finding" : " findings") +
            ", so check these before relying on the figures:\n";
    for (const auto& f : p.findings) body += "- " + f.text + "\n";
  }
  if (!p.attention.empty()) {
    body += "\nNeeds attention:\n";
    for (const auto& line : p.attention) body += "- " + line + "\n";
  }
  if (!p.files.empty()) {
    body += "\nAttached:\n";
    for (const auto& f : p.files) body += "- " + f + "\n";
  }
  return body;
}

std::vector<std::string> AttentionLines(const LaidOutReport& report) {
  std::vector<std::string> lines;
  // The report's comparison decides whether each line says "against budget" or "against the
  // previous year's".
  const bool budget = report.attention.comparison == Comparison::Budget;
  for (const AttentionItem& item : report.attention.items) {
    // `item.table` and `item.site` are used as unchecked indexes, so they must lie within
    // `report.summary` and its sites.
    const SummaryTable& table = report.summary[item.table];
    const SummaryRow& site = table.summary.sites[item.site];
    const bool percent = IsPercent(item.measure);
    // Percentage measures keep their full Money text with a "%" added; other measures are rounded
    // to whole units.
    auto figure = [percent](Money m) {
      return percent ? m.toString() + "%" : m.roundedWhole().toString();
    };
    // The difference is printed with its sign reversed and followed by "adverse"; the table's
    // period label closes the line in brackets.
    lines.push_back(site.title + ": " + CaptionOf(item.measure) + " " + figure(item.actual) +
                    (budget ? " against budget " : " against the previous year's ") +
                    figure(item.base) + ", " +
                    (percent ? (-item.difference).toString() + " points"
                             : (-item.difference).roundedWhole().toString()) +
                    " adverse (" + table.periods + ")");
  }
  return lines;
}

}  // namespace tallis
