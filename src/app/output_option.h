#pragma once
// Where a run writes its report: the --output, --pdf and --replace options as the request's
// output target.
#include <optional>
#include <string>

#include "app/report_arguments.h"

namespace tallis {

// Why --output cannot name the report's file: it names a folder (one that exists, or a name
// ending in a separator, "." or ".."), where the report would be a hidden file named only by its
// extension. Empty when it names a file.
std::string OutputUsageProblem(const ReportOptions& options);

// --output made absolute, or `defaultName` in the settings' output folder when it can be written
// (else the current folder). --pdf writes the printed pages as a PDF; an existing file is
// replaced only with --replace.
OutputTarget OutputOfOptions(const ReportOptions& options, const std::string& settingsFolder,
                             const std::string& defaultName, int excelVersion);

// Makes the target's folder when it is missing, as a scheduled run may name one of its own:
// nothing when the folder is there, else why it could not be made.
std::optional<std::string> MakeOutputFolder(const OutputTarget& target);

// The name a run's report takes without --output: "Trading-2027" and the like.
std::string DefaultOutputName(ReportKind kind, const std::string& year);

}  // namespace tallis
