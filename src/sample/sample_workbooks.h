#pragma once
// The sample's period and budget workbooks, written beside its company file.
#include <filesystem>
#include <string>

#include "platform/result.h"

namespace tallis {

inline constexpr const char* kSamplePeriodFileName = "OVKPD2027.xlsx";
inline constexpr const char* kSampleBudgetFileName = "Budgets2027.xlsx";

// Writes both workbooks from the company file's jobs and job budgets.
Status WriteSampleWorkbooks(const std::filesystem::path& folder,
                            const std::filesystem::path& companyFile);

}  // namespace tallis
