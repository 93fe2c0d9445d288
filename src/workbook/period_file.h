#pragma once
// The period workbook: the franchise's accounting periods with their first and last days.
#include <array>
#include <string>
#include <vector>

namespace tallis {

struct AppState;
class Ui;

inline constexpr const char* kPeriodFileInvalidTitle = "External file for OVK Periods";
inline constexpr const char* kFileNotFoundTitle = "File not found";

std::string PeriodFileMissingText(const std::string& file);
std::string PeriodFileInvalidText();

struct PeriodTables {
  // Position n (from 0) is the n-th period row of the file.
  std::vector<std::array<std::string, 4>> PeriodFileCells;  // columns 1..4 as read
  std::vector<std::array<std::string, 3>> PeriodTable;      // number, From key, To key
  int PeriodCount = 0;
  bool PeriodFileValid = false;
};

// Reads the first sheet of OVKPDPath + OVKPDFile, stopping after `rowLimit` period rows (0: every
// row).
void ReadPeriodFile(AppState& state, Ui& ui, PeriodTables& periods, size_t rowLimit);

}  // namespace tallis
