/*
 * Centres the report heading on a PrintDestination line by line, and builds the same heading as
 * CRLF-ended text for text files.
 */
#include "reports/print_destination.h"

namespace tallis {

void CenterText(PrintDestination& printer, const std::string& text, const PrintFont& font) {
  // The arithmetic is in integers: on a page 1000 wide, a text 200 wide starts at 500 - 100 = 400.
  printer.setCurrentX(printer.scaleWidth() / 2 - printer.textWidth(text, font) / 2);
}

void PrintPageHeading(PrintDestination& printer, const std::string& companyName,
                      const std::string& title, const std::string& periodLine, int page,
                      int headingPoints) {
  // The company name is one point larger than the title and the period line. The page line is two
  // points smaller and not bold.
  const PrintFont heading{"Arial", headingPoints + 1, true};
  const PrintFont line{"Arial", headingPoints, true};
  for (const auto& [text, font] :
       {std::pair{companyName, heading}, {title, line}, {periodLine, line}}) {
    // An empty part is skipped, so it leaves no blank line.
    if (text.empty()) continue;
    CenterText(printer, text, font);
    printer.printLine(text, font);
  }
  const std::string pageText = "Page " + std::to_string(page);
  CenterText(printer, pageText, PrintFont{"Arial", headingPoints - 2, false});
  printer.printLine(pageText, PrintFont{"Arial", headingPoints - 2, false});
}

std::string TextPageHeading(const std::string& companyName, const std::string& title,
                            const std::string& periodLine) {
  // The company name and the title are always written, even when empty; the period line only when
  // set. A blank line ends the heading.
  std::string text = companyName + "\r\n" + title + "\r\n";
  if (!periodLine.empty()) text += periodLine + "\r\n";
  return text + "\r\n";
}

}  // namespace tallis
