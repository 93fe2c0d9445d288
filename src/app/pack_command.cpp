/*
 * Defines the pack command and runs it: it checks the books, makes three reports, writes them as
 * one PDF and one workbook with a cover, and can mail the result. RunPackCommand lays the options
 * over the pack file's defaults and checks usage. It reads the company password once, then
 * resolves the year and period and reads the period workbook to scope the completeness checks. It
 * selects the sites and checks the books, then runs the report command for each entry of
 * kPackParts, with a sink that collects the laid-out reports. Any failure returns before the steps
 * after it, so a pack missing a part is neither written nor sent.
 */
#include "app/pack_command.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <utility>

#include "app/ended_period.h"
#include "app/pack_file.h"
#include "app/pack_mail.h"
#include "app/report_command.h"
#include "app/run_dates.h"
#include "app/startup.h"
#include "app/terminal_ui.h"
#include "core/app_state.h"
#include "core/settings_file.h"
#include "data/job_list.h"
#include "layout/page_heading.h"
#include "models/company_connection.h"
#include "models/report_context_of.h"
#include "platform/credential_store.h"
#include "platform/files.h"
#include "platform/locale_format.h"
#include "platform/mail_delivery.h"
#include "platform/process.h"
#include "reports/pack_output.h"
#include "reports/read_feedback.h"
#include "sources/budget_file.h"
#include "sources/completeness_facts.h"
#include "sources/period_file.h"

namespace tallis {
namespace {

// One report of the pack. code and range become the report's code and range options; an empty
// range means the report is given no period.
struct PackPart {
  const char* code;
  const char* range;
  const char* title;
  const char* summaryName;  // its summary sheet's name in the pack
  bool attention;           // the cover's attention list and league table come from it
};
// The month's trading, its budget beside the year to date, and the consolidated budget.
constexpr PackPart kPackParts[] = {
    {"TRD", "MTH", "Job Trading", "Trading Summary", false},
    {"BGT", "CMB", "Job Budget", "Budget Summary", true},
    {"CONS", "", "Consolidated Budget", "", false},  // always the whole year
};

// The contents entry of a part: "Job Budget Report: period 8 and the year to date".
std::string ContentsTitle(const PackPart& part, int period, int year) {
  // Period 8 of 2027 gives "Job Budget Report: period 8 and the year to date, 2027" for the BGT
  // part, and "Consolidated Budget Report: 2027" for CONS.
  const std::string p = std::to_string(period), y = std::to_string(year);
  if (std::string(part.code) == "CONS") return std::string(part.title) + " Report: " + y;
  if (std::string(part.range) == "CMB")
    return std::string(part.title) + " Report: period " + p + " and the year to date, " + y;
  return std::string(part.title) + " Report: period " + p + " of " + y;
}

// A written report read back to attach it: more than a mail server takes is refused there, so this
// only keeps a wrong file from being read without end.
constexpr unsigned long long kMostAttachmentBytes = 1ULL << 30;

// The SMTP password: the variable, else the system's store, never an option.
std::optional<std::string> SmtpPassword(CredentialStore* store) {
  // The environment variable comes before the stored password, so it wins even when a password is
  // stored.
  if (const char* value = std::getenv(kSmtpPasswordVariable)) return std::string(value);
  if (store) return store->load(kSmtpCredentialKey);
  return std::nullopt;
}

// Keeps the first line of `in` as the mail server's password; it is never echoed or logged.
int SaveSmtpPassword(std::istream& in, CredentialStore* store) {
  if (!store) {
    std::cerr << "error: this program has no credential store: give the password in "
              << kSmtpPasswordVariable << " instead\n";
    return kExitFailed;
  }
  std::string password;
  std::getline(in, password);
  // A carriage return left over from a Windows line ending is removed, so it does not become part
  // of the password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  if (password.empty()) {
    std::cerr << "error: no password on standard input\n";
    // An empty first line is a usage error, and nothing is saved.
    return kExitBadUsage;
  }
  store->save(kSmtpCredentialKey, password);
  std::cerr << "note: the mail server's password is kept in the system's credential store\n";
  return kExitWritten;
}

// The options over the pack's file: the one named, else the one beside the settings file if any.
Result<PackOptions> WithPackFileOf(const PackOptions& given, const RunOptions& run) {
  // A --pack-file that was given is always read. Otherwise the pack file is looked for beside the
  // settings file that was given, or beside the default settings path.
  const std::filesystem::path file =
      !given.packFile.empty()
          ? PathFromUtf8(given.packFile)
          : PackFileBeside(run.settingsFile.empty() ? DefaultSettingsPath()
                                                    : PathFromUtf8(run.settingsFile));
  std::error_code ec;
  // A missing default pack file is no error: the given options are used alone. A missing named
  // file fails at the read below.
  if (given.packFile.empty() && !std::filesystem::exists(file, ec)) return given;
  // The pack file is read only up to 64 KiB.
  constexpr unsigned long long kMostPackFileBytes = 64 * 1024;
  const FileRead read = ReadSmallFile(file, kMostPackFileBytes);
  if (read.failure != ReadFailure::None)
    return Failure("the pack's file " + Utf8OfPath(file) + " could not be read" +
                   (read.error.empty() ? std::string() : ": " + read.error));
  // The file's values serve as defaults, and the options given on the command line are laid over
  // them.
  return WithPackFile(given, read.bytes, Utf8OfPath(file));
}

}  // namespace

CLI::App* AddPackCommand(CLI::App& cli, PackOptions& o) {
  // The options below only fill PackOptions; RunPackCommand checks them and fills in the file's
  // defaults.
  auto* c = cli.add_subcommand(
      "pack",
      "Write the month's pack for the last period ended as one PDF and one workbook: a cover "
      "(contents, completeness findings, what needs attention, the sites' league table), then "
      "the Job Trading Report of the month, the Job Budget Report of the month beside the year to "
      "date and the Consolidated Budget Report, after checking that the books look complete; "
      "with --mail-to, send it by mail.");
  c->add_option("--year", o.year, "Financial year (default: the year of the last period ended)");
  c->add_option("--periods", o.periods,
                "The period, e.g. \"8\" (default: the last period ended by today)");
  c->add_option("--as-of", o.asOf, "The day taken as today (default: the computer's date)")
      ->type_name("YYYY-MM-DD");
  c->add_option("--jobs", o.jobs, "Job numbers separated by commas, or \"all\" (default: all)");
  c->add_option("--folder", o.folder,
                "Folder for the pack's files (default: the settings' output folder)")
      ->type_name("DIR");
  c->add_flag("--replace", o.replace, "Replace the pack's PDF and workbook when they exist");
  c->add_flag("--strict", o.strict,
              "Stop with status 3, writing and sending nothing, when a completeness check finds "
              "anything");
  c->add_option("--mail-to", o.mailTo, "Send the pack to this address (may be repeated)")
      ->type_name("ADDRESS");
  c->add_option("--mail-from", o.mailFrom, "The sender's address")->type_name("ADDRESS");
  c->add_option("--smtp", o.smtp,
                "Mail server: smtps://HOST:465, or smtp://HOST:587 with STARTTLS required")
      ->type_name("URL");
  c->add_option("--smtp-user", o.smtpUser, "Login at the mail server (default: --mail-from)")
      ->type_name("NAME");
  c->add_option("--smtp-ca-file", o.smtpCaFile,
                "Certificates to trust for the mail server instead of the system's")
      ->type_name("FILE");
  c->add_flag("--smtp-insecure", o.smtpInsecure,
              "Allow a plain smtp:// server without TLS (the password then crosses the network "
              "readable)");
  c->add_flag("--no-workbook", o.noWorkbook, "Attach no workbook to the mail");
  c->add_option("--pack-file", o.packFile,
                "The pack's defaults (Jobs, Folder, MailTo, MailFrom, Smtp, SmtpUser, SmtpCaFile, "
                "Strict, NoWorkbook), the options given over them (default: TallisPack.ini beside "
                "the settings file, when there is one)")
      ->type_name("FILE");
  c->add_flag("--save-smtp-password", o.saveSmtpPassword,
              "Keep the mail server's password, read from standard input, in the system's "
              "credential store for later runs, and do nothing else");
  // The pack's exit statuses come first, followed by where the mail password comes from.
  c->footer(std::string(kPackExitStatusText) +
            "\nThe mail server's password comes from the TALLIS_SMTP_PASSWORD environment "
            "variable, else from the system's credential store (--save-smtp-password), never "
            "from an option.");
  return c;
}

std::string PackUsageProblem(const PackOptions& o) {
  // "last" and a single period such as "8" pass. A span such as "7-8" is refused, and so is text
  // that does not parse.
  if (!o.periods.empty() && !IsLastPeriod(o.periods)) {
    const auto span = ParsePeriods(o.periods);
    if (!span || span->first != span->last) return "--periods takes one period for a pack";
  }
  if (o.mailTo.empty()) {
    // Any mail option without --mail-to is refused. When --mail-to is absent and none is given,
    // the mail checks end here.
    if (!o.mailFrom.empty() || !o.smtp.empty() || !o.smtpUser.empty() || o.smtpInsecure ||
        !o.smtpCaFile.empty() || o.noWorkbook)
      return "the mail options need --mail-to";
    return {};
  }
  if (o.smtp.empty()) return "--mail-to needs --smtp";
  if (o.mailFrom.empty()) return "--mail-to needs --mail-from";
  for (const auto& address : o.mailTo)
    if (auto problem = MailAddressProblem(address); !problem.empty())
      return "--mail-to: " + problem;
  if (auto problem = MailAddressProblem(o.mailFrom); !problem.empty())
    return "--mail-from: " + problem;
  if (auto read = ReadSmtpUrl(o.smtp, o.smtpInsecure); !read.problem.empty()) return read.problem;
  // Checked last, so the usage mistakes above are reported even on a build that cannot send mail.
  if (!MailSupported()) return "this build of the program cannot send mail";
  return {};
}

int RunPackCommand(const PackOptions& given, const RunOptions& run, const PdfSupport& pdf,
                   std::optional<Date> clockToday, std::istream& in, CredentialStore* store) {
  // Saving the password comes first and ends the run; no pack file is read and no report is made.
  if (given.saveSmtpPassword) return SaveSmtpPassword(in, store);
  const auto withFile = WithPackFileOf(given, run);
  if (!withFile) {
    std::cerr << "error: " << withFile.failure().text << "\n";
    return kExitBadUsage;
  }
  const PackOptions& o = *withFile;
  // Usage is checked after the pack file has been merged, so values taken from the file are
  // checked as well.
  for (const std::string& problem : {PackUsageProblem(o), FileNamesUsageProblem(run)})
    if (!problem.empty()) {
      std::cerr << "error: " << problem << "\n";
      return kExitBadUsage;
    }
  // The company file's password is read once for all the reports.
  std::string passwordLine;
  // The company password is read once, and passwordInput gives each later step a fresh stream
  // holding that same line.
  if (run.passwordStdin) std::getline(in, passwordLine);
  auto passwordInput = [&] { return std::istringstream(passwordLine + "\n"); };

  AppState state;
  state.Credentials = std::make_unique<InMemoryCredentialStore>();
  state.Locale = std::make_unique<SystemLocaleSource>();
  if (!pdf) {
    std::cerr << "error: this program cannot write PDF files\n";
    return kExitFailed;
  }
  // The value returned by pdf.start() is held for the whole run, until RunPackCommand returns.
  const std::shared_ptr<void> pdfReady = pdf.start();
  TerminalUi ui({true}, std::cerr, std::cout, ErrorStreamIsTerminal(), pdf.open);
  {
    auto input = passwordInput();
    // A nonzero status from PrepareRun ends the run with that status.
    if (const int status = PrepareRun(state, ui, run, input, std::cerr)) return status;
  }
  ReportOptions asked;
  asked.code = "TRD";
  // "current" and "last" are resolved by DatedOptions against runDates, from the settings' year
  // and the clock or --as-of.
  asked.year = o.year.empty() ? "current" : o.year;
  asked.periods = o.periods.empty() ? "last" : o.periods;
  asked.asOf = o.asOf;
  const RunDates runDates{run, std::to_string(state.settings.CurrentYear), clockToday};
  const auto dated = DatedOptions(asked, runDates, state, ui, std::cerr);
  if (!dated) return ui.finish(false);
  // From here dated holds a numeric year and a single period. For the pack only its first period
  // is used.
  const int year = std::stoi(dated->year);
  const int period = ParsePeriods(dated->periods)->first;
  // --as-of names the day taken as today; without it the clock's day is used, and that may be
  // absent.
  const std::optional<Date> today = o.asOf.empty() ? clockToday : AsOfDay(o.asOf);
  if (!today) {
    std::cerr << "error: no day to take as today: give --as-of YYYY-MM-DD\n";
    return kExitFailed;
  }

  // The period's dates and the year's last day, from the year's period workbook.
  const auto periodFile =
      ReadPeriodFile(NamedFile{state.settings.OVKPDPath, state.settings.OVKPDFile}, 12, year,
                     state.settings.FirstMonth);
  if (!periodFile) ShowFailure(ui, periodFile.failure());
  // Twelve periods are needed to index the period and to find the year's last day. A short list
  // ends the run without a message of its own.
  if (!periodFile || periodFile->periods.size() < 12) return ui.finish(false);
  const PeriodFile& periods = *periodFile;
  CompletenessScope scope;
  // Period 8 uses the entry at position 7, since the periods are numbered from 1.
  scope.periodFirst = periods.periods[static_cast<size_t>(period - 1)].first;
  scope.periodLast = periods.periods[static_cast<size_t>(period - 1)].last;
  scope.today = *today;
  // The year's last day is the latest end among the twelve periods, whatever their order.
  for (size_t p = 0; p < 12; ++p)
    scope.yearLast = std::max(scope.yearLast, periods.periods[p].last);
  // The next year's workbook is looked for only when the period file's name follows the year.
  if (FollowsYear(run.periodFile)) {
    const std::string next = FileOfYear(run.periodFile, year + 1);
    scope.nextYearWorkbook = next;
    std::error_code ec;
    scope.nextYearWorkbookFound = std::filesystem::exists(PathFromUtf8(next), ec);
  } else {
    // One workbook named for every year: the next year's cannot be told apart.
    scope.nextYearWorkbookFound = true;
  }

  // This connection is used only to read the jobs and is closed before the checks, which open
  // their own.
  OpenConnection(state, ui);
  const JobList jobs = ReadJobsTellingFailure(state, ui);
  CloseConnection(state);
  ReportOptions selecting;
  selecting.jobs = o.jobs;
  // Only the jobs option is set, so the selection depends on --jobs or the pack file's Jobs value
  // alone.
  const JobSelection selection = SelectedJobs(selecting, jobs);
  if (!selection.problem.empty()) {
    std::cerr << "error: " << selection.problem << "\n";
    return kExitBadUsage;
  }
  const auto offered = OfferedJobs(jobs);
  // No selection means every offered job. A number findJob returns 0 for is left out of the scope.
  for (const auto& number : selection.sites.empty() ? offered : selection.sites)
    if (const int index = jobs.findJob(number)) scope.sites.push_back(index);

  std::cerr << "progress: checking the books\n";
  OpenConnection(state, ui);
  if (!state.Connected) return ui.finish(false);
  // The local Close struct closes the connection when the lambda returns, whatever the read
  // returns.
  auto read = [&] {
    struct Close {
      AppState& state;
      ~Close() { CloseConnection(state); }
    } close{state};
    return ReadCompletenessFacts(state.DbConnection.get(), jobs, scope,
                                 NamedFile{state.settings.BudgetPath, state.settings.BudgetFile},
                                 ProgressOf(ui));
  }();
  if (!read) ShowFailure(ui, read.failure());
  if (!read) return ui.finish(false);
  // A problem with the budget workbook is shown as a warning and does not stop the pack.
  if (!read->budgetWarning.empty())
    ui.message(read->budgetWarning, kBudgetFileInvalidTitle, Buttons::Ok, Icon::Exclamation);
  const CompletenessFacts& facts = read->facts;
  const std::vector<Finding> findings = CompletenessFindings(facts, AccountRulesOf(state.settings));
  for (const auto& f : findings) std::cerr << "finding: " << f.text << "\n";
  // With --strict any finding stops the run before any report is made. Without it the findings go
  // on the cover.
  if (o.strict && !findings.empty()) {
    std::cerr << "error: " << findings.size()
              << (findings.size() == 1 ? " completeness finding" : " completeness findings")
              << " and --strict: nothing written or sent\n";
    return kExitFindings;
  }

  // The reports, each through the report command, laid out and handed back rather than saved.
  const std::string tag = " P" + std::to_string(period) + " " + std::to_string(year);
  std::filesystem::path folder =
      PathFromUtf8(o.folder.empty() ? state.settings.OutputFilePath : o.folder);
  // With no folder given and none in the settings, the pack goes in the current folder.
  if (folder.empty()) folder = std::filesystem::current_path();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::vector<PackReport> parts;
  // The report command hands each laid-out report to this sink instead of saving it. The pack's
  // own fields are filled in after each run.
  const ReportSink sink = [&parts](LaidOutReport report) {
    parts.push_back({std::move(report), {}, {}, false});
  };
  for (const auto& part : kPackParts) {
    std::cerr << "progress: " << part.title << " Report" << tag << "\n";
    ReportOptions r;
    r.code = part.code;
    r.year = std::to_string(year);
    r.range = part.range;
    // Only parts with a range get the period; CONS is given no period and covers the whole year.
    if (!r.range.empty()) r.periods = std::to_string(period);
    // Each report gets the raw jobs text, so it selects the same sites that the checks used.
    r.jobs = o.jobs;
    r.changeDateFormat = true;
    // The whole year of every site: named for what it covers, not for the pack's period.
    if (std::string(part.code) == "CONS") r.name = "All sites";
    // The path names the part by its code inside the pack's folder, e.g. "TRD".
    r.output = Utf8OfPath(folder / PathFromUtf8(part.code));
    auto input = passwordInput();
    const size_t before = parts.size();
    // Each part must end written and must hand back exactly one report. Anything else stops the
    // pack before it is written.
    if (RunReportCommand(r, run.settingsFile, run, pdf, clockToday, &input, &sink) !=
            kExitWritten ||
        parts.size() != before + 1) {
      std::cerr << "error: the " << part.title << " Report could not be made: the pack is not "
                << "complete and was not written or sent\n";
      return kExitFailed;
    }
    parts.back().contentsTitle = ContentsTitle(part, period, year);
    parts.back().summaryName = part.summaryName;
    parts.back().attention = part.attention;
  }

  // One workbook: the cover, then each report's sheets, its summary first; and its PDF.
  PackCover cover;
  cover.style = ReportContextOf(state).style;
  cover.title = "Management pack P" + std::to_string(period) + " " + std::to_string(year);
  cover.periodLine = "Period " + std::to_string(period) + ": " +
                     PeriodHeading(scope.periodFirst, scope.periodLast, state.dateOrder) +
                     "; actual " + std::to_string(year) + " against budget " +
                     std::to_string(year) + " and the previous year " + std::to_string(year - 1);
  for (const auto& f : findings) cover.findings.push_back(f.text);
  std::cerr << "progress: writing the pack\n";
  const PackFiles files =
      WritePack(parts, cover, folder,
                "ManagementPack-P" + std::to_string(period) + "-" + std::to_string(year), o.replace,
                *today, state.dateOrder, ui);
  // When writing fails nothing is printed or sent.
  if (!files.written) return ui.finish(false);
  // The PDF's path is printed on standard output first, then the workbook's, one per line.
  for (const auto& path : {files.pdf, files.workbook}) std::cout << Utf8OfPath(path) << "\n";
  if (o.mailTo.empty()) return kExitWritten;

  PackDescription pack;
  pack.company = state.DataFileCompanyName;
  pack.year = year;
  pack.period = period;
  pack.first = scope.periodFirst;
  pack.last = scope.periodLast;
  pack.order = state.dateOrder;
  pack.budgetSource = state.settings.BudgetFile.empty()
                          ? std::string("the company file's job budgets")
                          : "the budget workbook " + state.settings.BudgetFile;
  pack.findings = findings;
  MailMessage message;
  message.from = o.mailFrom;
  message.to = o.mailTo;
  std::vector<std::filesystem::path> attached{files.pdf};
  if (!o.noWorkbook) attached.push_back(files.workbook);
  // The attention lines come from the part marked for attention, which in kPackParts is the budget
  // report.
  for (const auto& part : parts)
    if (part.attention) pack.attention = AttentionLines(part.report);
  for (const auto& path : attached) {
    const std::string name = Utf8OfPath(path.filename());
    // A file that cannot be read back is never sent as an empty attachment.
    FileRead read = ReadSmallFile(path, kMostAttachmentBytes);
    if (read.failure != ReadFailure::None) {
      std::cerr << "error: the pack was not sent: " << Utf8OfPath(path)
                << " could not be read back to attach it"
                << (read.error.empty() ? std::string() : ": " + read.error) << "\n";
      return kExitNotDelivered;
    }
    message.attachments.push_back({name, ContentTypeOfFile(name), std::move(read.bytes)});
    pack.files.push_back(name);
  }
  message.subject = PackSubject(pack);
  message.body = PackBody(pack);
  message.date = MailDate(std::chrono::system_clock::now());
  // The message id is made from the year, the period and the current time in seconds. Two sends of
  // the same pack within one second would get the same id.
  message.messageId = "pack-" + std::to_string(year) + "-" + std::to_string(period) + "-" +
                      std::to_string(std::time(nullptr)) + "@tallis-reports";

  // The URL passed PackUsageProblem earlier, so only its server is taken here.
  const SmtpServer server = ReadSmtpUrl(o.smtp, o.smtpInsecure).server;
  SmtpLogin login;
  if (const auto password = SmtpPassword(store)) {
    // Without --smtp-user the login name is the --mail-from address.
    login.user = o.smtpUser.empty() ? o.mailFrom : o.smtpUser;
    login.password = *password;
  } else {
    std::cerr << "note: no " << kSmtpPasswordVariable
              << " in the environment: sending without a login\n";
  }
  std::cerr << "progress: sending the pack to " << o.mailTo.size()
            << (o.mailTo.size() == 1 ? " address" : " addresses") << "\n";
  const DeliveryResult sent =
      SendMail(server, login, {o.mailFrom, o.mailTo, MessageText(message)}, o.smtpCaFile);
  if (!sent.delivered()) {
    // The files written stay in the folder when sending fails, and the run ends with
    // kExitNotDelivered.
    std::cerr << "error: the pack was not sent: " << sent.message << "; its files are kept in "
              << Utf8OfPath(folder) << "\n";
    return kExitNotDelivered;
  }
  std::cerr << "note: the pack was sent\n";
  return kExitWritten;
}

}  // namespace tallis
