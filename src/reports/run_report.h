#pragma once
// Runs the report a request names.
#include <string>

#include "core/report_request.h"
#include "core/report_result.h"
#include "reports/laid_out_report.h"

namespace tallis {

struct AccountRules;
struct ReportContext;
class Ui;
class JobList;

// What must hold before a report's dialogs open. False, with the user told, when it does not.
bool ReportCanStart(const AccountRules& accounts, Ui& ui, ReportKind kind);

// Ends a report that stopped before it ran (its dialog was cancelled or refused).
void EndUnstartedReport(Ui& ui);

inline constexpr const char* kReportStoppedTitle = "Report stopped";
inline constexpr const char* kReportStoppedText =
    "The report has stopped and nothing was written:\r\n\r\n";
std::string ReportStoppedText(const std::string& why);

// Runs the report to its output on the context's company file, the sites chosen from `jobs`, or
// with a `sink` hands it laid out to that; a failure that escapes it is told to the user, never
// thrown on.
ReportResult RunReport(const ReportContext& context, Ui& ui, const ReportRequest& request,
                       const JobList& jobs, const ReportSink* sink = nullptr);

inline constexpr const char* kDataFileCreatedTitle = "Data File Created";
// "An Excel file has been created as follows:" with the file's name and folder.
std::string DataFileCreatedText(const std::string& prefix, const std::string& name,
                                const std::string& folder);

// The window's word on a written report: where the file is, with the warnings said again, and
// the file opened.
void ShowWrittenReport(Ui& ui, const ReportRequest& request, const ReportResult& result);

}  // namespace tallis
