#pragma once
// The company file's own description.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/result.h"

namespace tallis {

class Connection;

inline constexpr const char* kDataFileInformationSql =
    "SELECT MYOB.DataFileInformation.CompanyName, "
    "MYOB.DataFileInformation.CurrentFinancialYear, "
    "MYOB.DataFileInformation.LastMonthInFinancialYear, "
    "MYOB.DataFileInformation.Phone, "
    "MYOB.DataFileInformation.FaxNumber, "
    "MYOB.DataFileInformation.Address, "
    "MYOB.DataFileInformation.UseMultipleCurrencies, "
    "MYOB.DataFileInformation.DataBaseVersion, "
    "MYOB.DataFileInformation.DataFileCountry "
    "FROM MYOB.DataFileInformation ;";

struct CompanyDescription {
  std::string companyName;
  std::int16_t currentYear = 0;
  std::int16_t firstMonth = 1;  // the month after the year's last, 1..12
  std::string version;
  std::string country;
};

// The description, nothing when the file holds none, or why it could not be read.
Result<std::optional<CompanyDescription>> ReadCompanyDescription(Connection* connection);

}  // namespace tallis
