#pragma once
// Reading and writing the parts of a zip file, to look inside written workbooks and to build
// damaged ones.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tallis::test {

std::string ZipPart(const std::filesystem::path& zip, const std::string& name);
void WriteZip(const std::filesystem::path& zip,
              const std::vector<std::pair<std::string, std::string>>& parts);

// The parts of a minimal valid .xlsx with one sheet whose XML body (inside <sheetData>) is given.
std::vector<std::pair<std::string, std::string>> MinimalXlsx(const std::string& sheetData,
                                                             const std::string& sharedStrings = "",
                                                             const std::string& styles = "");

}  // namespace tallis::test
