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

// The offscreen platform reads fonts from files, by default from a folder beside Qt's own DLLs
// that an installation does not have: on Windows it is given the system's fonts folder, or a PDF
// from the command line would have no text.
bool UseSystemFonts() {
#ifdef _WIN32
  if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR") && !qEnvironmentVariableIsEmpty("WINDIR"))
    return qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
#endif
  return true;
}

// Qt's PDF writer takes its fonts from a QGuiApplication; a run needs no display for it. Qt's
// notes about the desktop it runs without would break the one-line messages of a run.
class OffscreenGui {
 public:
  OffscreenGui()
      : previous_(qInstallMessageHandler(QuietQtNotes)),
        fonts_(UseSystemFonts()),
        gui_(argc_, argv_) {}
  ~OffscreenGui() { qInstallMessageHandler(previous_); }
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  char name_[15] = "tallis-reports", platform_[10] = "-platform", offscreen_[10] = "offscreen";
  char* argv_[4] = {name_, platform_, offscreen_, nullptr};
  int argc_ = 3;
  QtMessageHandler previous_;
  [[maybe_unused]] bool fonts_;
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
