/*
 * OrderSections groups report lines by job, keeps only the jobs ticked in jobSelected (indexed by
 * job ID), and orders sections by the whole job number and lines by account number.
 */
#include "reports/report_common.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/company_fixture.h"

namespace tallis {
namespace {

TEST(OrderSections, WholeJobNumbersThenAccountsThenLines) {
  auto state = test::NewState();
  ScriptedUi ui;
  ReportRun run(*state, ui);
  const std::string longA = "REGION-NORTH-SITE-0001-A";  // the same first 20 characters
  const std::string longB = "REGION-NORTH-SITE-0001-B";
  run.lines.FindReportLine(2, "6-1000", longB, 2);
  run.lines.FindReportLine(1, "4-1000", longB, 2);
  run.lines.FindReportLine(2, "6-1000", longA, 1);
  run.lines.FindReportLine(1, "4-1000", longA, 1);
  run.lines.FindReportLine(1, "4-1000", "C3", 3);  // not ticked
  run.lines.FindReportLine(1, "4-1000", "AB", 4);
  run.jobSelected = {false, true, true, false, true};
  const auto sections = OrderSections(run);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].jobNumber, "AB");
  EXPECT_EQ(sections[1].jobNumber, longA);
  EXPECT_EQ(sections[1].lines, (std::vector<int>{4, 3}));
  EXPECT_EQ(sections[2].jobNumber, longB);
  EXPECT_EQ(sections[2].lines, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace tallis
