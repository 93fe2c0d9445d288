#pragma once
// The settings file as the program writes it for the default settings, written out by hand, and
// the same file with some of its lines changed.
#include <stdexcept>
#include <string>
#include <vector>

namespace tallis::test {

// Every integer key carries a number once the program has written the file.
inline const std::string kWrittenDefaultSettings =
    "CompanyName=Orvik Services NZ Ltd\r\nCompanyAbbrev=\r\nDateFromKeys=0\r\nBudgetPath=\r\n"
    "BudgetFile=\r\nOVKPDPath=\r\nOVKPDFile=\r\nOutputFilePath=\r\nOutputFileName=\r\n"
    "CurrentYear=0\r\nExcelFile=0\r\nFirstMonth=4\r\nHeadingFont=11\r\nBodyFont=9\r\n"
    "LastFromDate=\r\nLastToDate=\r\nLSLines=58\r\nNewPageFlag=0\r\nODBCMode=\r\nODBCUserID=\r\n"
    "ODBCPassword=\r\nODBCDataFile=\r\nODBCProduct=\r\nODBCDriver=\r\nPercentDecimals=0\r\n"
    "PTLines=68\r\nPrintToPrinter=0\r\nSavedFormat=\r\nSavedRange=\r\nSavedYear=\r\n"
    "SortByJob=-1\r\nSortByName=0\r\nUnderline=2\r\nDebugMode=\r\nAcFoodFromTo=5-1000,5-1999\r\n"
    "AcWagesFromTo=5-2000,5-2999\r\nAcFreeIssueSales=\r\nAcFreeIssuePurchases=\r\nAcServiceFee=\r\n"
    "ODBCKey=4B78FD603221EEAEE1C2554E0D9CA34BA294FCE77746F57A0B19B7C0032CE9172FD1694107BA694AC2708"
    "4F1093AB5E088BD192308E4CBA73A9FFF700DF74924\r\n";

// `file` with the line of each "Key=value" given put in place of the line of that key.
inline std::string WithSettingLines(std::string file, const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    const std::string key = line.substr(0, line.find('=') + 1);
    size_t at = file.rfind(key, 0) == 0 ? 0 : file.find("\n" + key);
    if (at == std::string::npos) throw std::invalid_argument("no line for " + key);
    if (at != 0) ++at;
    file.replace(at, file.find("\r\n", at) - at, line);
  }
  return file;
}

}  // namespace tallis::test
