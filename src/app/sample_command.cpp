/*
 * Adds the `sample` command, which writes a sample company file, its period and budget workbooks,
 * and a settings file naming them all in one folder. The company file is written first, because
 * the workbooks are written from its path. The settings file comes last, so it is written only
 * when the data files were. Any failure prints its reason and gives exit 1; success lists the four
 * files written.
 */
#include "app/sample_command.h"

#include <filesystem>
#include <iostream>

#include "core/settings_file.h"
#include "data/connection.h"
#include "platform/file_routines.h"
#include "platform/files.h"
#include "platform/process.h"
#include "sample/sample_company.h"
#include "sample/sample_workbooks.h"

namespace tallis {

CLI::App* AddSampleCommand(CLI::App& cli, SampleOptions& o) {
  auto* c =
      cli.add_subcommand("sample", "Write the sample company file and a settings file for it");
  c->add_option("folder", o.folder, "Folder to write into")->required();
  // The number of sites is limited to 1 through 100000 by the parser.
  c->add_option("--jobs", o.jobs, "Number of sites (default 20)")->check(CLI::Range(1, 100000));
  c->add_option("--records", o.records, "Journal records spread over the sites, for benchmarks")
      ->check(CLI::Range(1LL, 1000000000LL));
  return c;
}

int RunSampleCommand(const SampleOptions& o) {
  const std::filesystem::path folder = std::filesystem::absolute(o.folder);
  const auto company = folder / kSampleCompanyFileName;
  // The site and record counts from the options are passed straight to the writer.
  if (Status written = WriteSampleCompany(company, {o.jobs, o.records}); !written) {
    std::cerr << "error: cannot write " << Utf8OfPath(company) << ": "
              << written.failure().message() << "\n";
    return 1;
  }
  if (Status workbooks = WriteSampleWorkbooks(folder, company); !workbooks) {
    std::cerr << "error: cannot write the sample workbooks: " << workbooks.failure().message()
              << "\n";
    return 1;
  }
  // Each folder is stored with a trailing separator and each name apart, the same way SplitPath
  // stores run options. The output folder is a subfolder named "output".
  Settings settings;
  settings.ODBCMode = "Direct";
  settings.ODBCDriver = kBuiltInDriverName;
  settings.ODBCUserID = "Administrator";
  settings.ODBCDataFile = Utf8OfPath(company);
  settings.ODBCProduct = Utf8OfPath(ExecutableFolder() / "tallis-reports");
  settings.OutputFilePath = Utf8OfPath(folder / "output") + kSeparator;
  settings.OVKPDPath = Utf8OfPath(folder) + kSeparator;
  settings.OVKPDFile = kSamplePeriodFileName;
  settings.BudgetPath = Utf8OfPath(folder) + kSeparator;
  settings.BudgetFile = kSampleBudgetFileName;
  settings.CurrentYear = 2027;
  const auto settingsPath = folder / kSettingsFileName;
  // The settings file is written in one atomic step.
  if (Status written = WriteFileAtomically(settingsPath, SettingsFileBytes(settings)); !written) {
    std::cerr << "error: cannot write " << Utf8OfPath(settingsPath) << ": "
              << written.failure().message() << "\n";
    return 1;
  }
  std::cout << "Wrote " << Utf8OfPath(company) << "\n"
            << "Wrote " << Utf8OfPath(folder / kSamplePeriodFileName) << "\n"
            << "Wrote " << Utf8OfPath(folder / kSampleBudgetFileName) << "\n"
            << "Wrote " << Utf8OfPath(settingsPath) << "\n";
  return 0;
}

}  // namespace tallis
