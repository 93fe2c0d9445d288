#pragma once
// The lasting settings: one member per key of the settings file, named after the key.
#include <cstdint>
#include <string>

namespace tallis {

inline constexpr const char* kDefaultCompanyName = "Orvik Services NZ Ltd";
inline constexpr const char* kDefaultODBCKey =
    "4B78FD603221EEAEE1C2554E0D9CA34BA294FCE77746F57A0B19B7C0032CE9172FD1694107BA694AC27084F1093AB5"
    "E"
    "088BD192308E4CBA73A9FFF700DF74924";

struct Settings {
  std::string CompanyName = kDefaultCompanyName;
  std::string CompanyAbbrev;
  std::int16_t DateFromKeys = 0;
  std::string BudgetPath;
  std::string BudgetFile;
  std::string OVKPDPath;
  std::string OVKPDFile;
  std::string OutputFilePath;
  std::string OutputFileName;
  std::int16_t CurrentYear = 0;
  std::int16_t ExcelFile = 0;
  std::int16_t FirstMonth = 4;
  std::int16_t HeadingFont = 11;
  std::int16_t BodyFont = 9;
  std::string LastFromDate;
  std::string LastToDate;
  std::int16_t LSLines = 58;
  std::int16_t NewPageFlag = 0;
  // The six connection settings (the data source dialog's properties).
  std::string ODBCMode;
  std::string ODBCUserID;
  std::string ODBCPassword;
  std::string ODBCDataFile;
  std::string ODBCProduct;
  std::string ODBCDriver;
  std::int16_t PercentDecimals = 0;
  std::int16_t PTLines = 68;
  std::int16_t PrintToPrinter = 0;
  std::string SavedFormat;
  std::string SavedRange;
  std::string SavedYear;
  std::int16_t SortByJob = -1;
  std::int16_t SortByName = 0;
  std::int16_t Underline = 2;
  std::string DebugMode;
  std::string AcFoodFromTo = "5-1000,5-1999";
  std::string AcWagesFromTo = "5-2000,5-2999";
  std::string AcFreeIssueSales;
  std::string AcFreeIssuePurchases;
  std::string AcServiceFee;
  // The data-file developer key, kept here rather than in the code.
  std::string ODBCKey = kDefaultODBCKey;
};

}  // namespace tallis
