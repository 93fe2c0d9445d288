/*
 * Adapts a Ui to a reader: a failure becomes one message box, and progress becomes four callbacks
 * on the Progress window.
 */
#include "reports/read_feedback.h"

#include "core/ui.h"

namespace tallis {

void ShowFailure(Ui& ui, const Failure& failure) {
  ui.message(failure.text, failure.title, Buttons::Ok,
             failure.critical ? Icon::Critical : Icon::None);
}

ReadProgress ProgressOf(Ui& ui) {
  ReadProgress progress;
  // Each callback captures `ui` by reference, which is why the Ui must outlive the ReadProgress.
  progress.caption = [&ui](const std::string& text) { ui.progressCaption(text); };
  progress.shown = [&ui](long long maximum) {
    // The range is set from 0 before the window is shown.
    ui.progressRange(0, maximum);
    ui.progressShow();
  };
  progress.value = [&ui](long long value) { ui.progressValue(value); };
  progress.hidden = [&ui] { ui.progressHide(); };
  return progress;
}

}  // namespace tallis
