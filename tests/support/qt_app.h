#pragma once
// The one QApplication of the window tests, with the per-user stores kept in a test folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "support/environment.h"
#include "support/temp_folder.h"

namespace tallis::test {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    static TempFolder config;
    SetEnvironment("XDG_CONFIG_HOME", config.path().string());
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Waits for the first modal window that is shown; the test's own events, no polling.
class ModalWatch : public QObject {
 public:
  ModalWatch(std::function<bool(QWidget&)> take, std::string what, int deadlineSeconds)
      : QObject(&App()), take_(std::move(take)), what_(std::move(what)) {
    App().installEventFilter(this);
    // A window that never opens, or another one that nobody answers, fails the test instead of
    // holding it until the whole run's time limit.
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, this, [this] {
      if (answered && !(shown_ && shown_->isVisible())) return;  // answered and gone
      ADD_FAILURE() << "the " << what_ << " was not shown, or not closed, within "
                    << deadline_.interval() / 1000 << " s";
      App().removeEventFilter(this);
      if (QWidget* up = QApplication::activeModalWidget()) up->close();
    });
    deadline_.start(deadlineSeconds * 1000);
  }
  ~ModalWatch() override { App().removeEventFilter(this); }
  bool answered = false;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Show || !object->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || widget->windowModality() == Qt::NonModal) return false;
    App().removeEventFilter(this);
    // Answered from the window's own event loop, once it runs.
    shown_ = widget;
    QTimer::singleShot(0, widget, [this] {
      answered = true;
      if (shown_ && !take_(*shown_)) {
        ADD_FAILURE() << "the window shown is no " << what_;
        shown_->close();
      }
    });
    return false;
  }

 private:
  std::function<bool(QWidget&)> take_;
  std::string what_;
  QPointer<QWidget> shown_;
  QTimer deadline_;
};

// Answers the next modal window, which must be a Window, and checks when it goes out of scope that
// one was answered.
class [[nodiscard]] Shown {
 public:
  explicit Shown(std::unique_ptr<ModalWatch> watch) : watch_(std::move(watch)) {}
  ~Shown() {
    if (watch_ && !watch_->answered) ADD_FAILURE() << "the window awaited was never shown";
  }
  Shown(Shown&&) = default;

 private:
  std::unique_ptr<ModalWatch> watch_;
};

// Runs `answer` on the modal window of type Window once it is up; fails the test if no such window
// is up within `deadlineSeconds`.
template <typename Window>
Shown WhenShown(std::function<void(Window&)> answer, int deadlineSeconds = 30) {
  return Shown(std::make_unique<ModalWatch>(
      [answer](QWidget& widget) {
        auto* w = qobject_cast<Window*>(&widget);
        if (w) answer(*w);
        return w != nullptr;
      },
      Window::staticMetaObject.className(), deadlineSeconds));
}

}  // namespace tallis::test
