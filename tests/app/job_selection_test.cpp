/*
 * Tests choosing report sites from wanted job or region numbers (SelectJobs), choosing one region
 * by number or name (SelectRegion), and the jobs-by-region listing. A region stands for every site
 * below it, through nested headers. Selected sites come in company-file order, each once. Every
 * refusal names all the jobs or regions it could stand for, with control characters escaped.
 */
#include "app/job_selection.h"

#include <gtest/gtest.h>

#include <tuple>

#include "app/info_commands.h"
#include "data/job_list.h"
#include "support/job_rows.h"

namespace tallis {
namespace {

// Two regions, one holding a nested header; a region without sites; two regions whose names
// differ only in case; sites without a region, two of them numbered alike but for case, and two
// whose parents point at each other.
JobList SmallCompany() {
  // Each row is ID, parent ID, number, name and whether the job is a region header. Sites 20 and
  // 21 name each other as parent, and site 22 names a parent that is not in the list.
  return test::JobListOf({
      {1, 0, "NTH", "North Island", true},
      {2, 1, "AKL", "Auckland", true},
      {3, 0, "STH", "South Island", true},
      {4, 0, "EMP", "Empty Region", true},
      {5, 0, "CW", "Coast", true},
      {6, 0, "CE", "COAST", true},
      {10, 1, "N101", "Hamilton", false},
      {11, 2, "A201", "Albany", false},
      {12, 3, "S101", "Nelson", false},
      {13, 0, "X900", "Depot\x1b[2J", false},
      {14, 3, "S102", "Timaru", false},
      {15, 0, "ab1", "Lower", false},
      {16, 0, "AB1", "Upper", false},
      {17, 5, "W1", "Westport", false},
      {18, 6, "E1", "Kaikoura", false},
      {20, 21, "L1", "Loop one", false},
      {21, 20, "L2", "Loop two", false},
      {22, 99, "G1", "Under a closed header", false},
  });
}

// Site numbers, then region numbers, each in company-file order.
constexpr const char* kNumbersOffered =
    " in the company file; the job numbers are: N101, A201, S101, X900, S102, ab1, AB1, W1, E1, "
    "L1, L2, G1; the region numbers are: NTH, AKL, STH, EMP, CW, CE";

// SelectJobs never sets `regionName`, and a region's name such as North Island is not accepted in
// place of its number. A region with no sites under it is refused, even beside other numbers that
// resolve.
TEST(JobSelection, RegionNumbersStandForTheirSitesAmongSiteNumbers) {
  const JobList jobs = SmallCompany();
  struct Case {
    std::vector<std::string> wanted;
    std::vector<std::string> sites;
    std::string problem;
  } cases[] = {
      {{}, {}, ""},
      {{"NTH"}, {"N101", "A201"}, ""},  // the nested header's site too
      {{"nth"}, {"N101", "A201"}, ""},
      {{"AKL"}, {"A201"}, ""},
      {{"NTH", "S102"}, {"N101", "A201", "S102"}, ""},
      {{"S102", "STH", "a201", "NTH"}, {"N101", "A201", "S101", "S102"}, ""},  // each once
      {{"X900", "ab1"}, {"X900", "ab1"}, ""},
      {{"CW", "ce"}, {"W1", "E1"}, ""},
      {{"Ab1"},
       {},
       "job number Ab1 matches 2 jobs when letter case is ignored (ab1, AB1): give it exactly as "
       "one of them"},
      {{"EMP"}, {}, "region EMP (Empty Region) has no active sites"},
      {{"NTH", "emp"}, {}, "region EMP (Empty Region) has no active sites"},
      {{"NOPE"}, {}, std::string("no job numbered NOPE") + kNumbersOffered},
      {{"North Island"}, {}, std::string("no job numbered North Island") + kNumbersOffered},
  };
  for (const auto& c : cases) {
    const JobSelection s = SelectJobs(c.wanted, jobs);
    const std::string what = c.wanted.empty() ? "(none)" : c.wanted.front();
    EXPECT_EQ(s.sites, c.sites) << what;
    EXPECT_EQ(s.regionName, "") << what;
    EXPECT_EQ(s.problem, c.problem) << what;
  }
}

// The wanted text is trimmed first, then tried as a region number and then as a region name. A
// name is taken when exactly one region has it as written, else when only one matches ignoring
// case. So Coast and COAST each pick a region, but coast is refused. A site number is not a region
// and is refused.
TEST(JobSelection, ARegionByNumberThenByName) {
  const JobList jobs = SmallCompany();
  const std::string regions =
      "NTH (North Island), AKL (Auckland), STH (South Island), EMP (Empty Region), CW (Coast), "
      "CE (COAST)";
  struct Case {
    const char* wanted;
    std::vector<std::string> sites;
    const char* regionName;
    std::string problem;
  } cases[] = {
      {"STH", {"S101", "S102"}, "South Island", ""},
      {"  akl ", {"A201"}, "Auckland", ""},
      {"north island", {"N101", "A201"}, "North Island", ""},
      {"NORTH ISLAND", {"N101", "A201"}, "North Island", ""},
      {"Coast", {"W1"}, "Coast", ""},  // exactly one name, though two ignoring case
      {"COAST", {"E1"}, "COAST", ""},
      {"coast",
       {},
       "",
       "region name coast matches 2 regions (CW (Coast), CE (COAST)): give the "
       "region's number"},
      {"S101",
       {},
       "",
       "no region numbered or named S101 in the company file; the regions are: " + regions},
      {"Depot\x1b[2J",
       {},
       "",
       "no region numbered or named Depot\\x1B[2J in the company file; the regions are: " +
           regions},
      {"Empty region", {}, "", "region EMP (Empty Region) has no active sites"},
  };
  for (const auto& c : cases) {
    const JobSelection s = SelectRegion(c.wanted, jobs);
    EXPECT_EQ(s.sites, c.sites) << c.wanted;
    EXPECT_EQ(s.regionName, c.regionName) << c.wanted;
    EXPECT_EQ(s.problem, c.problem) << c.wanted;
  }
}

// Built by hand to cover region numbers differing only in case. Region r1 holds the one site, so
// each spelling must pick its own region exactly.
TEST(JobSelection, AmbiguousRegionNumbersListTheRegions) {
  JobList jobs;
  for (const auto& [id, number, name] :
       {std::tuple{1, "r1", "Lower"}, {2, "R1", "Upper"}, {3, "S1", "Site"}}) {
    Job& job = jobs.next();
    job.ID = id;
    job.ParentID = id == 3 ? 1 : 0;
    job.Number = number;
    job.Name = name;
    job.Header = id != 3;
  }
  jobs.finish();
  EXPECT_EQ(SelectRegion("r1", jobs).sites, std::vector<std::string>{"S1"});
  EXPECT_EQ(SelectRegion("R1", jobs).problem, "region R1 (Upper) has no active sites");
  // The trailing blank is trimmed, so this is an exact match for r1.
  EXPECT_EQ(SelectRegion("r1 ", jobs).problem, "");
  EXPECT_EQ(SelectRegion("X", jobs).problem,
            "no region numbered or named X in the company file; the regions are: r1 (Lower), R1 "
            "(Upper)");
  EXPECT_EQ(SelectRegion("upper", jobs).problem, "region R1 (Upper) has no active sites");
  // The copy is renumbered and finish() is called again, as after the jobs were first added.
  JobList ambiguous = jobs;
  ambiguous.at(1).Number = "Rx";
  ambiguous.at(2).Number = "RX";
  ambiguous.finish();
  EXPECT_EQ(SelectRegion("rx", ambiguous).problem,
            "region number rx matches 2 regions when letter case is ignored (Rx (Lower), RX "
            "(Upper)): give it exactly as one of them");
}

// Each region is followed by its sites indented by two spaces. A site under a nested header is
// listed under both regions, and a region with no sites stands alone. Sites with no region come
// last, including those in the parent loop and the one whose parent is absent. Tabs and control
// characters in names are escaped so they cannot break the tab-separated layout.
TEST(JobSelection, ByRegionListsEachRegionsSitesThenThoseWithoutOne) {
  EXPECT_EQ(JobsByRegionText(SmallCompany()),
            "NTH\tNorth Island\n"
            "  N101\tHamilton\n"
            "  A201\tAlbany\n"
            "AKL\tAuckland\n"
            "  A201\tAlbany\n"
            "STH\tSouth Island\n"
            "  S101\tNelson\n"
            "  S102\tTimaru\n"
            "EMP\tEmpty Region\n"
            "CW\tCoast\n"
            "  W1\tWestport\n"
            "CE\tCOAST\n"
            "  E1\tKaikoura\n"
            "No region\n"
            "  X900\tDepot\\x1B[2J\n"
            "  ab1\tLower\n"
            "  AB1\tUpper\n"
            "  L1\tLoop one\n"
            "  L2\tLoop two\n"
            "  G1\tUnder a closed header\n");
  JobList sitesOnly;
  // The job's ParentID is left at its default, so its site is listed under No region.
  Job& job = sitesOnly.next();
  job.ID = 1;
  job.Number = "N1";
  job.Name = "One\ttab";
  sitesOnly.finish();
  EXPECT_EQ(JobsByRegionText(sitesOnly), "No region\n  N1\tOne\\ttab\n");
}

// Numbers held by more than one job, and a region named as another is numbered: each refused,
// naming every job it could stand for, rather than one of them taken.
JobList SharedNumbers() {
  // Two regions share STH, N101 is both a region's and a site's number, NORTH is a number while
  // WST's region is named North, and two sites share X1.
  return test::JobListOf({
      {1, 0, "NTH", "North Island", true},
      {2, 0, "STH", "South Island", true},
      {3, 0, "STH", "Southland", true},
      {4, 0, "N101", "North Depots", true},
      {5, 0, "NORTH", "Northern Depots", true},
      {6, 0, "WST", "North", true},
      {10, 1, "N101", "Hamilton", false},
      {11, 2, "S101", "Nelson", false},
      {12, 3, "S201", "Gore", false},
      {13, 4, "D1", "Depot", false},
      {14, 5, "D2", "Depot two", false},
      {15, 6, "W1", "Westport", false},
      {16, 0, "X1", "Twin one", false},
      {17, 0, "X1", "Twin two", false},
  });
}

TEST(JobSelection, NumbersHeldByTwoJobsAreRefusedNamingBoth) {
  const JobList jobs = SharedNumbers();
  struct Case {
    std::vector<std::string> wanted;
    std::vector<std::string> sites;
    std::string problem;
  } cases[] = {
      {{"STH"},
       {},
       "job number STH is held by 2 regions (region STH (South Island), region STH (Southland)): "
       "renumber one of them in the company file, or give the region with --region and its name"},
      {{"N101"},
       {},
       "job number N101 names both a site and a region (region N101 (North Depots), site N101 "
       "(Hamilton)): give the region with --region and its name, or renumber one of them in the "
       "company file"},
      {{"x1"},
       {},
       "job number x1 is held by 2 sites (site X1 (Twin one), site X1 (Twin two)): renumber one "
       "of them in the company file"},
      {{"S201", "NTH"}, {"N101", "S201"}, ""},
      {{"NORTH", "WST"}, {"D2", "W1"}, ""},
  };
  // Refusals here name both kinds of holder and suggest --region where a name could pick the
  // region. NORTH with WST works because SelectJobs goes by number only.
  for (const auto& c : cases) {
    const JobSelection s = SelectJobs(c.wanted, jobs);
    EXPECT_EQ(s.sites, c.sites) << c.wanted.front();
    EXPECT_EQ(s.problem, c.problem) << c.wanted.front();
  }
}

// SelectRegion refuses north because it matches one region by number and another by name. It
// ignores sites, so N101 picks the region numbered N101 and its site D1. Southland picks one of
// the two STH regions by its name.
TEST(JobSelection, ARegionByNumberAndAnotherByNameIsRefused) {
  const JobList jobs = SharedNumbers();
  struct Case {
    const char* wanted;
    std::vector<std::string> sites;
    std::string problem;
  } cases[] = {
      {"north",
       {},
       "region north matches NORTH (Northern Depots) by its number and WST (North) by its name: "
       "give the one meant with --jobs and its number"},
      {"STH",
       {},
       "region number STH is held by 2 regions (STH (South Island), STH (Southland)): give the "
       "region's name, or renumber one of them in the company file"},
      {"Southland", {"S201"}, ""},
      {"N101", {"D1"}, ""},  // --region takes regions only
      {"WST", {"W1"}, ""},
  };
  for (const auto& c : cases) {
    const JobSelection s = SelectRegion(c.wanted, jobs);
    EXPECT_EQ(s.sites, c.sites) << c.wanted;
    EXPECT_EQ(s.problem, c.problem) << c.wanted;
  }
}

}  // namespace
}  // namespace tallis
