#pragma once
// Printing through Qt: the chosen printer, or a PDF file where there is no printer.
#include <QPainter>
#include <QPrinter>
#include <memory>

#include "reports/print_destination.h"

namespace tallis {

class QtPrintDestination : public PrintDestination {
 public:
  // Prints to `printerName` (landscape), or into `pdfFile` when the name is empty.
  QtPrintDestination(const std::string& printerName, const std::string& pdfFile, int copies = 1);
  ~QtPrintDestination() override;
  bool ok() const { return painter_ && painter_->isActive(); }

  int scaleWidth() const override;
  int textWidth(const std::string& text, const PrintFont& font) const override;
  void setCurrentX(int x) override { x_ = x; }
  void printLine(const std::string& text, const PrintFont& font) override;
  void newPage() override;

 private:
  QFont fontOf(const PrintFont& font) const;
  QPrinter printer_;
  std::unique_ptr<QPainter> painter_;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace tallis
