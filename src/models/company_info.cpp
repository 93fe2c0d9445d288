/*
 * Reads the company file's description into the run's state, checks the user's short-date format
 * and offers to change it, and holds the Company Information dialog's first-month choice.
 * ReadCompanyInfo needs an open connection, and it sets the dateOrder that later decides how dates
 * are shown. CompanyInfoModel reads and writes FirstMonth in the settings directly.
 */
#include "models/company_info.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "data/company_info.h"
#include "platform/locale_format.h"
#include "reports/read_feedback.h"

namespace tallis {

std::string DateFormatMessage(const std::string& format, bool dayFirst) {
  // Lines in the message are broken with a lone carriage return.
  const std::string cr = "\r";
  std::string text = dayFirst
                         ? "This software requires your Windows date format to be 'dd/MM/yyyy' "
                         : "This software requires your Windows date format to be 'mm/dd/yyyy' ";
  text += cr + "Currently set to " + format + "    If you want to change it yourself ... " + cr +
          cr + "   use Settings / Control Panel / Regional Settings / Customise / Date " + cr;
  text += dayFirst ? "   and change the short date format to 'dd/MM/yyyy'  (ie two 'd's)"
                   : "   and change the short date format to 'mm/dd/yyyy'  (ie two 'm's and two "
                     "'d's)";
  text += cr + cr + "Would you like this software to change it now ? " + cr;
  return text;
}

bool ReadCompanyInfo(AppState& state, Ui& ui) {
  auto read = ReadCompanyDescription(state.DbConnection.get());
  if (!read) {
    ShowFailure(ui, read.failure());
  } else if (const auto& d = *read) {
    state.DataFileCompanyName = d->companyName;
    state.settings.CurrentYear = d->currentYear;
    state.settings.FirstMonth = d->firstMonth;
    state.DataFileVersion = d->version;
    state.DataFileCountry = d->country;
  }

  // With no locale the format is empty, which also keeps the state.Locale calls below from
  // running, since both need a first character.
  const std::string format = state.Locale ? state.Locale->shortDateFormat() : std::string();
  const char first = format.empty() ? '\0' : format[0];
  // Any day-first format other than the exact text "DD/MM/YYYY" asks the question, for example
  // "D/MM/YYYY"; agreeing sets the program's own format, and refusing returns false at once.
  if (first == 'D' && format != "DD/MM/YYYY") {
    if (!ui.ask({QuestionKind::UseOwnDateFormat, format, DateFormatMessage(format, true),
                 kDateFormatErrorTitle}))
      return false;
    state.Locale->setProgramDateFormat("dd/MM/yyyy");
  }
  if (first == 'M' && format != "MM/DD/YYYY") {
    if (!ui.ask({QuestionKind::UseOwnDateFormat, format, DateFormatMessage(format, false),
                 kDateFormatErrorTitle}))
      return false;
    state.Locale->setProgramDateFormat("MM/dd/yyyy");
  }
  // A locale with no preference (C, POSIX) leaves the order to the company file's country.
  state.dateOrder = format.empty() ? DateOrderOfCountry(state.DataFileCountry)
                    : first == 'M' ? DateOrder::MonthFirst
                                   : DateOrder::DayFirst;
  return true;
}

CompanyInfoModel::CompanyInfoModel(AppState& state)
    : state_(state), companyName_(state.DataFileCompanyName) {}

std::string CompanyInfoModel::shownMonth() const {
  int first = state_.settings.FirstMonth;
  // A FirstMonth outside 2..12 shows the twelfth name; FirstMonth 7, for example, shows the sixth.
  int before = first <= 1 || first > 12 ? 12 : first - 1;
  return kMonthNames[static_cast<size_t>(before - 1)];
}

void CompanyInfoModel::exit(const std::string& chosenMonth) {
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    if (chosenMonth == kMonthNames[m]) {
      // The inverse of shownMonth: choosing the sixth name sets 7, and the twelfth wraps round to
      // 1.
      state_.settings.FirstMonth = static_cast<std::int16_t>(m + 1 == 12 ? 1 : m + 2);
      break;
    }
  }
  // Set even when no name matched, in which case FirstMonth is unchanged.
  exitOkay_ = true;
}

}  // namespace tallis
