#pragma once
// Where a run writes its report: the --output, --pdf and --replace options as the request's
// output target.
#include <string>

#include "app/report_arguments.h"

namespace tallis {

// --output made absolute, or `defaultName` in the settings' output folder when it can be written
// (else the current folder); the folder is made when missing, as a scheduled run may name one of
// its own. --pdf writes the printed pages as a PDF; an existing file is replaced only with
// --replace.
OutputTarget OutputOfOptions(const ReportOptions& options, const std::string& settingsFolder,
                             const std::string& defaultName, int excelVersion);

// The name a run's report takes without --output: "Trading-2027" and the like.
std::string DefaultOutputName(ReportKind kind, const std::string& year);

}  // namespace tallis
