// A trading report run as a user runs it: the sample company, the real main window and dialogs,
// each answered when it opens, and the workbook written read back and compared with the reference
// dump.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/sample_command.h"
#include "app/startup.h"
#include "core/app_state.h"
#include "core/settings_file.h"
#include "models/main_commands.h"
#include "platform/files.h"
#include "support/company_fixture.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/progress_window.h"
#include "ui/qt_ui_window.h"
#include "ui/report_options_dialog.h"

namespace tallis {
namespace {

// The program's Ui, except that the finished workbook is noted instead of opened in a viewer.
class QtUiOpeningNothing : public QtUi {
 public:
  std::vector<std::string> opened;
  void openDocument(const std::string& path) override { opened.push_back(path); }
};

std::string Describe(QWidget& window) {
  std::string text = std::string(window.metaObject()->className()) + " \"" +
                     window.windowTitle().toStdString() + "\"";
  if (auto* box = qobject_cast<QMessageBox*>(&window)) text += ": " + box->text().toStdString();
  return text;
}

// One window the run should open next, and the user's answer to it.
struct Step {
  std::string window;                    // what the user waits for, named in a failure
  std::function<bool(QWidget&)> answer;  // false: the window up is not this one
};

// Answers the run's modal windows in the order given, each once it is up. A window that does not
// open within the bound, or another one instead, fails the test and is closed, so the run ends.
// A run stuck where no timer can fire (a call that never returns) is ended by a thread that names
// the window awaited, before the test runner's own limit says nothing of why.
class WindowScript : public QObject {
 public:
  WindowScript(std::deque<Step> steps, int windowSeconds, int runSeconds)
      : QObject(&test::App()), steps_(std::move(steps)), windowSeconds_(windowSeconds) {
    test::App().installEventFilter(this);
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, this, [this] { overdue(); });
    deadline_.start(windowSeconds_ * 1000);
    awaitedForGuard(awaited());
    guard_ = std::thread([this, runSeconds] {
      std::unique_lock lock(guardMutex_);
      if (guardDone_.wait_for(lock, std::chrono::seconds(runSeconds), [this] { return ended_; }))
        return;
      std::fprintf(stderr, "The run did not end within %d s, waiting for the %s; giving up.\n",
                   runSeconds, guardAwaited_.c_str());
      std::fflush(stderr);
      std::_Exit(1);
    });
  }
  ~WindowScript() override {
    test::App().removeEventFilter(this);
    {
      std::lock_guard lock(guardMutex_);
      ended_ = true;
    }
    guardDone_.notify_all();
    guard_.join();
  }

  // The window the run waits for; "" once every one was answered.
  std::string awaited() const { return steps_.empty() ? std::string() : steps_.front().window; }
  bool progressShown = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show || !object->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || widget->windowModality() == Qt::NonModal) return false;
    // The Progress window is shown, not waited on: the run goes on beneath it.
    if (qobject_cast<ProgressWindow*>(widget)) {
      progressShown = true;
      return false;
    }
    // Answered from the window's own event loop, once it runs.
    QTimer::singleShot(0, widget, [this, window = QPointer<QWidget>(widget)] {
      if (window && window->isVisible()) answer(*window);
    });
    return false;
  }

 private:
  void answer(QWidget& window) {
    if (failed_ || steps_.empty()) {
      ADD_FAILURE() << "a window not expected: " << Describe(window);
      return giveUp(window);
    }
    const Step step = std::move(steps_.front());
    steps_.pop_front();
    awaitedForGuard(awaited());
    if (!step.answer(window)) {
      ADD_FAILURE() << "waiting for the " << step.window << ", " << Describe(window) << " opened";
      return giveUp(window);
    }
    if (steps_.empty())
      deadline_.stop();
    else
      deadline_.start(windowSeconds_ * 1000);
  }

  void overdue() {
    ADD_FAILURE() << "the " << awaited() << " did not open within " << windowSeconds_ << " s";
    failed_ = true;
    QWidget* up = QApplication::activeModalWidget();
    if (up && !qobject_cast<ProgressWindow*>(up)) {
      ADD_FAILURE() << "the window up instead: " << Describe(*up);
      up->close();
    }
  }

  void giveUp(QWidget& window) {
    failed_ = true;
    deadline_.stop();
    window.close();
  }

  void awaitedForGuard(const std::string& window) {
    std::lock_guard lock(guardMutex_);
    guardAwaited_ = window.empty() ? "end of the run" : window;
  }

  std::deque<Step> steps_;
  const int windowSeconds_;
  bool failed_ = false;
  QTimer deadline_;
  std::mutex guardMutex_;
  std::condition_variable guardDone_;
  bool ended_ = false;
  std::string guardAwaited_;
  std::thread guard_;
};

// Qt's own file dialog, a widget the test can answer, instead of the system's.
struct QtFileDialogs {
  QtFileDialogs() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true); }
  ~QtFileDialogs() { QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, was); }
  const bool was = QApplication::testAttribute(Qt::AA_DontUseNativeDialogs);
};

QString QtPath(const std::filesystem::path& path) {
  return QString::fromStdU16String(path.u16string());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // A Windows program's text output ends its lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// "" when equal; else where they first part, with a few lines of each from there.
std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
  size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  if (i == expected.size() && i == actual.size()) return {};
  std::string text = "the dump has " + std::to_string(actual.size()) + " lines, the reference " +
                     std::to_string(expected.size()) + "; they part at line " +
                     std::to_string(i + 1) + ":\n";
  for (size_t k = i; k < i + 3; ++k) {
    if (k < expected.size()) text += "  reference: " + expected[k] + "\n";
    if (k < actual.size()) text += "  now:       " + actual[k] + "\n";
  }
  return text;
}

TEST(ReportThroughTheWindows, TheTradingWorkbookMatchesTheReferenceDump) {
  test::App();
  QtFileDialogs qtDialogs;
  test::TempFolder folder;
  SampleOptions sample;
  sample.folder = Utf8OfPath(folder.path());
  ASSERT_EQ(RunSampleCommand(sample), 0);
  const std::filesystem::path out = folder / "out";
  std::filesystem::create_directory(out);

  std::string created;
  std::deque<Step> steps;
  steps.push_back({"Report Options window", [](QWidget& window) {
                     auto* d = qobject_cast<ReportOptionsDialog*>(&window);
                     if (!d) return false;
                     // A range click shows the model's periods again: the periods come after it.
                     d->allJobsButton->click();
                     d->yearToDateOption->click();
                     d->actualPlusBudgetOption->click();
                     for (int n = 0; n < d->periodList->count(); ++n)
                       d->periodList->item(n)->setSelected(n < 8);
                     const int year = d->yearBox->findText("2027");
                     EXPECT_NE(year, -1) << "the year 2027 is not offered";
                     d->yearBox->setCurrentIndex(year);
                     d->exitButton->click();
                     return true;
                   }});
  steps.push_back({"\"Output File\" message", [](QWidget& window) {
                     auto* box = qobject_cast<QMessageBox*>(&window);
                     if (!box || box->windowTitle() != "Output File") return false;
                     box->button(QMessageBox::Ok)->click();
                     return true;
                   }});
  steps.push_back({"save dialog", [&out](QWidget& window) {
                     auto* d = qobject_cast<QFileDialog*>(&window);
                     if (!d || d->acceptMode() != QFileDialog::AcceptSave) return false;
                     auto* name = d->findChild<QLineEdit*>("fileNameEdit");
                     if (!name) {
                       ADD_FAILURE() << "the save dialog has no file name box";
                       return false;
                     }
                     name->setText(QDir::toNativeSeparators(QtPath(out / "trading.xlsx")));
                     QTest::keyClick(name, Qt::Key_Return);
                     return true;
                   }});
  steps.push_back({"\"Data File Created\" message", [&created](QWidget& window) {
                     auto* box = qobject_cast<QMessageBox*>(&window);
                     if (!box || box->windowTitle() != "Data File Created") return false;
                     created = box->text().toStdString();
                     box->button(QMessageBox::Ok)->click();
                     return true;
                   }});
  // The bounds stay within the test runner's two minutes for the whole test.
  WindowScript script(std::move(steps), 45, 100);

  // Started as the desktop program starts, as a user whose short date is day first (the order
  // the reference dumps were written in), whatever the machine's own regional settings.
  auto state = test::NewState("DD/MM/YYYY");
  QtUiOpeningNothing ui;
  ASSERT_TRUE(Startup(*state, ui, folder / kSettingsFileName));
  ASSERT_TRUE(ConnectAtLoad(*state, ui));
  MainWindow window(*state, ui, AskAndRunReport, [](int) {});
  ui.setOwner(&window);
  window.show();
  window.tradingReportButton->click();  // returns once the run and its windows are over

  ASSERT_EQ(script.awaited(), "");
  EXPECT_TRUE(script.progressShown);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<ProgressWindow*>(w)) {
      EXPECT_FALSE(w->isVisible()) << "the Progress window";
    }
  }
  EXPECT_EQ(created.substr(0, created.find("\n\nFolder")),
            "An Excel file has been created as follows:\n\nFile Name   trading.XLSX");
  ASSERT_EQ(test::FileNames(out), std::vector<std::string>{"trading.XLSX"});
  const std::filesystem::path written = out / "trading.XLSX";
  ASSERT_EQ(ui.opened.size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(PathFromUtf8(ui.opened[0]), written)) << ui.opened[0];

  QProcess dump;
  dump.start(QString::fromUtf8(TALLIS_WORKBOOK_DUMP), {QtPath(written)});
  ASSERT_TRUE(dump.waitForFinished(60000)) << "the dumper did not end: " << TALLIS_WORKBOOK_DUMP;
  ASSERT_EQ(dump.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
  const std::filesystem::path reference = PathFromUtf8(TALLIS_REFERENCE_DUMPS) / "trading.txt";
  const std::string difference = FirstDifference(Lines(test::ReadFile(reference)),
                                                 Lines(dump.readAllStandardOutput().toStdString()));
  EXPECT_TRUE(difference.empty()) << difference;
}

}  // namespace
}  // namespace tallis
