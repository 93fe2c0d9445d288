#pragma once
// Printed output of the report writer: a page surface with a current x position, and the report
// heading laid out on it. The program's implementation prints through Qt (a printer, or a PDF file
// where no printer is installed).
#include <string>

namespace tallis {

struct PrintFont {
  std::string family = "Arial";
  int points = 9;
  bool bold = false;
};

class PrintDestination {
 public:
  virtual ~PrintDestination() = default;
  // Width of the printable page, and of a text, in the same units.
  virtual int scaleWidth() const = 0;
  virtual int textWidth(const std::string& text, const PrintFont& font) const = 0;
  virtual void setCurrentX(int x) = 0;
  // Prints a line at the current x, then moves to the start of the next line.
  virtual void printLine(const std::string& text, const PrintFont& font) = 0;
  virtual void newPage() = 0;
};

// Sets x so that the next print of `text` is centred: half the page less half the text.
void CenterText(PrintDestination& printer, const std::string& text, const PrintFont& font);

// The report heading on a printed page: company name, title and period line centred in Arial,
// then "Page" and the page number.
void PrintPageHeading(PrintDestination& printer, const std::string& companyName,
                      const std::string& title, const std::string& periodLine, int page,
                      int headingPoints);

// The same heading as plain lines of a text file.
std::string TextPageHeading(const std::string& companyName, const std::string& title,
                            const std::string& periodLine);

}  // namespace tallis
