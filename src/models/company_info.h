#pragma once
// The company information kept for the run, the check of the user's short-date format, and the
// Company Information dialog's rules.
#include <string>

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kDateFormatErrorTitle = "Date Format Error";

// The message offered when the short-date format `format` does not suit; dayFirst picks the text.
std::string DateFormatMessage(const std::string& format, bool dayFirst);

// Reads the company information into `state` and checks the date format. False when the user
// refused the correction, which ends the program.
[[nodiscard]] bool ReadCompanyInfo(AppState& state, Ui& ui);

class CompanyInfoModel {
 public:
  explicit CompanyInfoModel(AppState& state);
  const std::string& companyName() const { return companyName_; }
  // The month shown at opening: the one before FirstMonth.
  std::string shownMonth() const;
  // "Exit": a month name sets FirstMonth to the month after it; anything else changes nothing.
  void exit(const std::string& chosenMonth);
  void cancel() { exitOkay_ = false; }
  // True once the dialog was left with "Exit".
  bool exitOkay() const { return exitOkay_; }

 private:
  AppState& state_;
  std::string companyName_;
  bool exitOkay_ = false;
};

}  // namespace tallis
