#pragma once
// The one QApplication of the window tests, with the per-user stores kept in a test folder.
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "support/temp_folder.h"

namespace tallis::test {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    static TempFolder config;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

// Runs `answer` on the modal window of type Window once it is up.
template <typename Window>
void WhenShown(std::function<void(Window&)> answer) {
  auto* timer = new QTimer(&App());
  QObject::connect(timer, &QTimer::timeout, [timer, answer] {
    if (auto* w = qobject_cast<Window*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      answer(*w);
    }
  });
  timer->start(10);
}

}  // namespace tallis::test
