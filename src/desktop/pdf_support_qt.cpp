#include "desktop/pdf_support_qt.h"

#include <QGuiApplication>
#include <iostream>

#include "ui/pdf_surface.h"

namespace tallis {
namespace {

// Passes on only Qt's critical and fatal messages.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::cerr << "error: " << text.toStdString() << "\n";
}

// Qt's PDF writer takes its fonts from a QGuiApplication; a run needs no display for it. Qt's
// notes about the desktop it runs without would break the one-line messages of a run.
class OffscreenGui {
 public:
  OffscreenGui() : previous_(qInstallMessageHandler(QuietQtNotes)), gui_(argc_, argv_) {}
  ~OffscreenGui() { qInstallMessageHandler(previous_); }
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  char name_[15] = "tallis-reports", platform_[10] = "-platform", offscreen_[10] = "offscreen";
  char* argv_[4] = {name_, platform_, offscreen_, nullptr};
  int argc_ = 3;
  QtMessageHandler previous_;
  QGuiApplication gui_;
};

}  // namespace

PdfSupport QtPdfSupport() {
  PdfSupport support;
  support.start = []() -> std::shared_ptr<void> {
    if (QCoreApplication::instance()) return nullptr;
    return std::make_shared<OffscreenGui>();
  };
  support.open = [](const std::string& path, const PageFormat& format) {
    return OpenPdfSurface(path, format);
  };
  return support;
}

}  // namespace tallis
