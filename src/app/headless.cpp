#include "app/headless.h"

#include <iostream>

#include "app/settings_file.h"
#include "data/connection.h"
#include "data/sample_company.h"
#include "engine/sample_workbooks.h"
#include "platform/files.h"

namespace tallis {

CLI::App* AddSampleCommand(CLI::App& cli, SampleOptions& o) {
  auto* c = cli.add_subcommand("sample", "Write the sample company file and a settings file for it");
  c->add_option("folder", o.folder, "Folder to write into")->required();
  c->add_option("--jobs", o.jobs, "Number of sites (default 20)")->check(CLI::Range(1, 100000));
  c->add_option("--records", o.records, "Journal records spread over the sites, for benchmarks")
      ->check(CLI::Range(1LL, 1000000000LL));
  return c;
}

CLI::App* AddReportCommand(CLI::App& cli, ReportOptions& o) {
  auto* c = cli.add_subcommand("report", "Run a report without the window");
  c->add_option("code", o.code, "TRD, BGT or CONS")
      ->required()
      ->check(CLI::IsMember({"TRD", "BGT", "CONS"}, CLI::ignore_case));
  return c;
}

int RunSampleCommand(const SampleOptions& o) {
  const std::filesystem::path folder = std::filesystem::absolute(o.folder);
  const auto company = folder / kSampleCompanyFileName;
  std::string error = WriteSampleCompany(company, {o.jobs, o.records});
  if (!error.empty()) {
    std::cerr << "tallis-reports: cannot write " << company.string() << ": " << error << "\n";
    return 1;
  }
  error = WriteSampleWorkbooks(folder, company);
  if (!error.empty()) {
    std::cerr << "tallis-reports: cannot write the sample workbooks: " << error << "\n";
    return 1;
  }
  Settings settings;
  settings.ODBCMode = "Direct";
  settings.ODBCDriver = kBuiltInDriverName;
  settings.ODBCUserID = "Administrator";
  settings.ODBCDataFile = company.string();
  settings.ODBCProduct = (ExecutableFolder() / "tallis-reports").string();
  settings.OutputFilePath = (folder / "output").string() + "/";
  settings.OVKPDPath = folder.string() + "/";
  settings.OVKPDFile = kSamplePeriodFileName;
  settings.BudgetPath = folder.string() + "/";
  settings.BudgetFile = kSampleBudgetFileName;
  settings.CurrentYear = 2027;
  const auto settingsPath = folder / kSettingsFileName;
  error = WriteFileAtomically(settingsPath, SettingsFileBytes(settings));
  if (!error.empty()) {
    std::cerr << "tallis-reports: cannot write " << settingsPath.string() << ": " << error << "\n";
    return 1;
  }
  std::cout << "Wrote " << company.string() << "\n"
            << "Wrote " << (folder / kSamplePeriodFileName).string() << "\n"
            << "Wrote " << (folder / kSampleBudgetFileName).string() << "\n"
            << "Wrote " << settingsPath.string() << "\n";
  return 0;
}

int RunReportCommand(const ReportOptions& o, const std::string&) {
  std::cerr << "tallis-reports: the " << o.code << " report is not available in this version yet\n";
  return 2;
}

}  // namespace tallis
