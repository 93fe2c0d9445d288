#pragma once
// The user guide: opening it at a help context, and F1 in every window.
#include <QWidget>
#include <functional>
#include <string>

namespace tallis {

class Ui;

// Help contexts: the guide's contents, and the topics of the three reports.
inline constexpr int kContentsHelpContext = 20;
inline constexpr int kTradingHelpContext = 30;
inline constexpr int kBudgetHelpContext = 40;
inline constexpr int kConsolidatedHelpContext = 50;

inline constexpr const char* kNoHelpText =
    "Unable to display Help Contents. There is no Help associated with this project.";

// Opens the guide at the topic of a help context. The program's opens the guide beside it; tests
// record the context.
using HelpOpener = std::function<void(int context)>;

// Opens the guide at the topic; says so, titled `ownerTitle`, when there is no guide.
void ShowHelp(Ui& ui, int context, const std::string& ownerTitle);

// F1 anywhere in `window` opens the guide at the context `context` gives at that moment.
void AddHelpKey(QWidget& window, HelpOpener open, std::function<int()> context);
// F1 anywhere in `window` opens the guide at its contents.
void AddHelpKey(QWidget& window, HelpOpener open);

}  // namespace tallis
