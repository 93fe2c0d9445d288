#include "platform/locale_format.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/environment.h"
#include "support/temp_folder.h"

namespace tallis {
namespace {

TEST(LocaleFormat, CAndPosixStateNoPreference) {
  struct Case {
    const char* name;
    bool none;
  } cases[] = {{nullptr, true},        {"C", true},           {"POSIX", true},
               {"C.UTF-8", true},      {"C.utf8", true},      {"en_NZ.UTF-8", false},
               {"en_US.UTF-8", false}, {"de_DE@euro", false}, {"Catalan", false}};
  for (const auto& k : cases)
    EXPECT_EQ(LocaleStatesNoPreference(k.name), k.none) << (k.name ? k.name : "null");
}

TEST(LocaleFormat, CountryDecidesDayOrderAndPaper) {
  struct Case {
    const char* country;
    DateOrder order;
    PaperSize paper;
  } cases[] = {
      {"New Zealand", DateOrder::DayFirst, PaperSize::A4},
      {"Australia", DateOrder::DayFirst, PaperSize::A4},
      {"United Kingdom", DateOrder::DayFirst, PaperSize::A4},
      {"", DateOrder::DayFirst, PaperSize::A4},
      {"United States", DateOrder::MonthFirst, PaperSize::Letter},
      {"united states of america", DateOrder::MonthFirst, PaperSize::Letter},
      {"U.S.A.", DateOrder::MonthFirst, PaperSize::Letter},
      {"Philippines", DateOrder::MonthFirst, PaperSize::A4},
      {"Canada", DateOrder::DayFirst, PaperSize::Letter},
  };
  for (const auto& k : cases) {
    EXPECT_TRUE(DateOrderOfCountry(k.country) == k.order) << k.country;
    EXPECT_TRUE(PaperOfCountry(k.country) == k.paper) << k.country;
  }
}

TEST(LocaleFormat, PaperFromItsSize) {
  EXPECT_EQ(PaperOfSize(210, 297), PaperSize::A4);
  EXPECT_EQ(PaperOfSize(216, 279), PaperSize::Letter);
  EXPECT_EQ(PaperOfSize(0, 0), std::nullopt);
  EXPECT_EQ(PaperOfSize(216, 356), std::nullopt);  // Legal: not one we print on
}

TEST(LocaleFormat, StrftimeBecomesAPicture) {
  EXPECT_EQ(PictureFromStrftime("%d/%m/%Y"), "DD/MM/YYYY");
  EXPECT_EQ(PictureFromStrftime("%m/%d/%y"), "MM/DD/YY");
  EXPECT_EQ(PictureFromStrftime("%F"), "YYYY-MM-DD");
  EXPECT_EQ(PictureFromStrftime("%-d.%-m.%Y"), "D.M.YYYY");
}

TEST(LocaleFormat, WindowsShortDateBecomesAPicture) {
  const std::pair<const char*, const char*> cases[] = {
      {"d/MM/yyyy", "D/MM/YYYY"},                                  // New Zealand
      {"M/d/yyyy", "M/D/YYYY"},                                    // United States
      {"dd.MM.yyyy", "DD.MM.YYYY"},                                // Germany
      {"yyyy-MM-dd", "YYYY-MM-DD"},                                // Sweden
      {"dd/MM/yy", "DD/MM/YY"},     {"d' de 'MMMM", "D de MMMM"},  // quoted text kept as it is
  };
  for (const auto& [format, picture] : cases)
    EXPECT_EQ(PictureFromWindowsFormat(format), picture) << format;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    test::SetEnvironment(name, value.c_str());
  }
  ~ScopedEnv() {
    if (old_)
      test::SetEnvironment(name_, old_->c_str());
    else
      test::UnsetEnvironment(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SystemLocaleSource, TheCLocaleStatesNoPreference) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows' regional settings always state an order and a paper";
#endif
  test::TempFolder folder;
  ScopedEnv config("XDG_CONFIG_HOME", folder.path().string());
  ScopedEnv all("LC_ALL", "C");
  SystemLocaleSource locale;
  EXPECT_EQ(locale.shortDateFormat(), "");
  EXPECT_EQ(locale.paperSize(), std::nullopt);
  // The program's own format, once stored, wins over the locale.
  locale.setProgramDateFormat("MM/dd/yyyy");
  EXPECT_EQ(locale.shortDateFormat(), "MM/DD/YYYY");
}

}  // namespace
}  // namespace tallis
