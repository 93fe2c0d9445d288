#pragma once
// `pack`: the month's reports for the last ended period, checked for completeness first and
// delivered by mail.
#include <CLI/CLI.hpp>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/pdf_support.h"
#include "app/run_options.h"
#include "platform/date.h"

namespace tallis {

class CredentialStore;

inline constexpr const char* kSmtpPasswordVariable = "TALLIS_SMTP_PASSWORD";
inline constexpr const char* kSmtpCredentialKey = "SMTPPassword";
inline constexpr int kExitFindings = 3;
inline constexpr int kExitNotDelivered = 4;
inline constexpr const char* kPackExitStatusText =
    "Exit status: 0 written (and delivered, with --mail-to), 1 refused or failed, 2 bad usage, "
    "3 completeness findings with --strict (nothing written or sent), 4 written but not "
    "delivered (the files are kept).";

struct PackOptions {
  std::string year;     // "" or "current": the year of the last period ended
  std::string periods;  // "" or "last", or one period's number
  std::string asOf;
  std::string jobs;
  std::string folder;  // "" for the settings' output folder
  bool replace = false;
  bool strict = false;
  std::vector<std::string> mailTo;
  std::string mailFrom;
  std::string smtp;
  std::string smtpUser;  // "" for the --mail-from address
  std::string smtpCaFile;
  bool smtpInsecure = false;
  bool noWorkbook = false;
  bool saveSmtpPassword = false;  // keep the password read from standard input, then stop
  std::string packFile;           // "" for TallisPack.ini beside the settings file, if there
};

CLI::App* AddPackCommand(CLI::App& cli, PackOptions& options);

// Why the mail options cannot be used together, or "".
std::string PackUsageProblem(const PackOptions& options);

// `store`: the system's secret store for the SMTP password when the program has one (null
// otherwise); TALLIS_SMTP_PASSWORD comes first. With --save-smtp-password the first line of `in`
// is kept there and nothing else is done.
// It writes a PDF, so it needs `pdf`.
int RunPackCommand(const PackOptions& options, const RunOptions& run, const PdfSupport& pdf,
                   std::optional<Date> clockToday, std::istream& in,
                   CredentialStore* store = nullptr);

}  // namespace tallis
