/*
 * Opens the user guide at a numbered help context and binds F1 in a window to an opener.
 */
#include "ui/user_guide.h"

#include <QAction>
#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "core/ui.h"
#include "models/help_location.h"
#include "platform/files.h"

namespace tallis {

namespace {
// The user guide beside the program or in the installed share folder; empty when there is none.
std::string HelpFilePath() {
  return Utf8OfPath(FindUserGuide(ExecutableFolder()));
}
}  // namespace

void ShowHelp(Ui& ui, int context, const std::string& ownerTitle) {
  const std::string file = HelpFilePath();
  if (file.empty()) {
    ui.message(kNoHelpText, ownerTitle, Buttons::Ok, Icon::Information);
    return;
  }
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(file));
  // The context becomes the URL fragment: context 30 opens the guide at "#context-30".
  url.setFragment("context-" + QString::number(context));
  if (!QDesktopServices::openUrl(url))
    ui.message("The user guide could not be opened: " + file, ownerTitle, Buttons::Ok,
               Icon::Information);
}

void AddHelpKey(QWidget& window, HelpOpener open, std::function<int()> context) {
  auto* key = new QAction(&window);
  key->setObjectName("helpKey");
  key->setShortcut(Qt::Key_F1);
  // WindowShortcut lets F1 fire from any child of the window, not only the focused widget.
  key->setShortcutContext(Qt::WindowShortcut);
  window.addAction(key);
  QObject::connect(key, &QAction::triggered, &window,
                   [open = std::move(open), context = std::move(context)] {
                     // An empty opener makes F1 do nothing; the context function is called at each
                     // press, not when the key is added.
                     if (open) open(context());
                   });
}

void AddHelpKey(QWidget& window, HelpOpener open) {
  AddHelpKey(window, std::move(open), [] { return kContentsHelpContext; });
}

}  // namespace tallis
