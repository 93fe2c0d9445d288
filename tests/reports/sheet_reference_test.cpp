// Charts refer to a sheet by the name it is written under, quoted where a formula needs it.
#include <gtest/gtest.h>

#include "layout/section_writer.h"

namespace tallis {
namespace {

TEST(SheetReference, NamesTheSheetAsWritten) {
  struct Case {
    std::string name;
    std::string always, whenNeeded;
  } cases[] = {
      {"Summary", "'Summary'!", "Summary!"},
      {"Budget P8", "'Budget P8'!", "'Budget P8'!"},
      {"Site's A", "'Site''s A'!", "'Site''s A'!"},
      {"N101", "'N101'!", "'N101'!"},  // reads as a cell
      {"R1C1", "'R1C1'!", "'R1C1'!"},  // reads as a cell in R1C1 form
      {"R12", "'R12'!", "'R12'!"},
      {"C", "'C'!", "'C'!"},
      {"2027", "'2027'!", "'2027'!"},
      {"Site_1.a", "'Site_1.a'!", "Site_1.a!"},
      {"[N101]", "'_N101_'!", "_N101_!"},  // the name the sheet got
  };
  for (const auto& c : cases) {
    WorkbookWriter w;
    w.setSheetName(c.name);
    EXPECT_EQ(SheetReference(w, 1), c.always) << c.name;
    EXPECT_EQ(SheetReference(w, 1, SheetQuotes::WhenNeeded), c.whenNeeded) << c.name;
  }
}

TEST(SheetReference, ASiteNamedLikeTheSummaryIsToldApart) {
  WorkbookWriter w;
  w.setSheetName("Summary");
  w.addSheet("summary");
  w.addSheet(std::string(40, 'S'));
  w.addSheet(std::string(40, 'S'));
  EXPECT_EQ(SheetReference(w, 1, SheetQuotes::WhenNeeded), "Summary!");
  EXPECT_EQ(SheetReference(w, 2), "'summary (2)'!");
  EXPECT_EQ(SheetReference(w, 3), "'" + std::string(31, 'S') + "'!");
  EXPECT_EQ(SheetReference(w, 4), "'" + std::string(27, 'S') + " (2)'!");
}

}  // namespace
}  // namespace tallis
