#pragma once
// The Report Options dialog's state and rules; its window is a thin view over this model. A
// successful "Exit" leaves the report's request behind.
#include <optional>
#include <string>
#include <vector>

#include "core/report_request.h"

namespace tallis {

struct AppState;
struct Settings;
class Ui;
class JobList;

// The choices a report's dialog opens with, from the settings and the consolidation last chosen.
ReportChoices DefaultChoices(ReportKind kind, const Settings& settings, bool consolidate);

class ReportOptionsModel {
 public:
  struct JobEntry {
    std::string text;    // "number   name"
    std::string number;  // the job number the entry stands for
    bool selected = false;
  };

  // Applies the opening rules of the report's dialog.
  ReportOptionsModel(AppState& state, Ui& ui, ReportKind kind);

  // Offers every job that is not a header, as "number   name".
  void offerJobs(const JobList& jobs);

  const ReportKind kind;
  const int helpContext;
  std::vector<JobEntry> jobs;
  ReportChoices choices;
  std::string foodRangeLabel, wagesRangeLabel, periodFileLabel, budgetFileLabel;
  bool formatEnabled = false;  // the Actual only / Actual plus Budget frame
  bool combinedVisible = false;

  void all();
  void none();
  void choosePeriodOption(PeriodRange option);
  void budgetFileClick();
  void periodFileClick();
  // True when every check passed and the dialog closes with `request` set.
  bool exit();
  void cancel();

  std::optional<ReportRequest> request;

 private:
  AppState& state_;
  Ui& ui_;
};

}  // namespace tallis
