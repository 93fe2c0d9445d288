/*
 * Draws report lines into a QPrinter set either to a named printer or to a PDF file, always in
 * landscape and in the printer's high-resolution device units. The painter is begun once; when
 * that fails it is dropped, and each drawing call then does nothing. Lines are laid top down: y_
 * tracks the top of the next line, and x_ is reset after each one.
 */
#include <QFontMetrics>

#include "ui/qt_printer.h"

namespace tallis {

QtPrintDestination::QtPrintDestination(const std::string& printerName, const std::string& pdfFile,
                                       int copies)
    : printer_(QPrinter::HighResolution) {
  if (printerName.empty()) {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(pdfFile));
  } else {
    printer_.setPrinterName(QString::fromStdString(printerName));
  }
  printer_.setPageOrientation(QPageLayout::Landscape);
  printer_.setCopyCount(copies);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&printer_)) painter_.reset();
}

QtPrintDestination::~QtPrintDestination() {
  if (painter_) painter_->end();
}

QFont QtPrintDestination::fontOf(const PrintFont& font) const {
  QFont f(QString::fromStdString(font.family), font.points);
  f.setStyleHint(QFont::SansSerif);  // Arial falls back to the platform's sans-serif font
  f.setBold(font.bold);
  return f;
}

int QtPrintDestination::scaleWidth() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}

int QtPrintDestination::textWidth(const std::string& text, const PrintFont& font) const {
  return QFontMetrics(fontOf(font), &printer_).horizontalAdvance(QString::fromStdString(text));
}

void QtPrintDestination::printLine(const std::string& text, const PrintFont& font) {
  if (!painter_) return;
  const QFont f = fontOf(font);
  painter_->setFont(f);
  const QFontMetrics metrics(f, &printer_);
  // Dropping by the ascent first puts the baseline, where drawText places the text, inside the
  // line.
  y_ += metrics.ascent();
  painter_->drawText(x_, y_, QString::fromStdString(text));
  y_ += metrics.descent() + metrics.leading();
  x_ = 0;
}

void QtPrintDestination::newPage() {
  if (painter_) printer_.newPage();
  // The position restarts at the page's corner even when there is no painter.
  x_ = y_ = 0;
}

}  // namespace tallis
