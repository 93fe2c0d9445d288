#pragma once
// `report`: runs a report without a window, its dialogs answered by the options.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/job_selection.h"
#include "app/pdf_support.h"
#include "app/report_arguments.h"
#include "app/run_options.h"
#include "platform/date.h"
#include "reports/laid_out_report.h"

namespace tallis {

class JobList;

CLI::App* AddReportCommand(CLI::App& cli, ReportOptions& options);

// `run` names the company file, user and workbooks over the settings file's. A run with --pdf
// needs `pdf`. `clockToday` is the computer's day, read by the program's entry, for
// "--periods last" and "--year current" without --as-of. --password-stdin reads from
// `passwordInput` (standard input when null), so a run of several reports reads it once. With
// `sink`, the report is handed to it laid out instead of being written.
int RunReportCommand(const ReportOptions& options, const std::string& settingsFile,
                     const RunOptions& run = {}, const PdfSupport& pdf = {},
                     std::optional<Date> clockToday = std::nullopt,
                     std::istream* passwordInput = nullptr, const ReportSink* sink = nullptr);

// The sites --jobs or --region select, or why they are refused.
JobSelection SelectedJobs(const ReportOptions& options, const JobList& jobs);

}  // namespace tallis
