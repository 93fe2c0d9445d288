#pragma once
// Printed pages drawn into a PDF file with Qt's PDF writer; no printer or spreadsheet program is
// involved. Needs a QGuiApplication for its fonts.
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <memory>
#include <string>

#include "core/page_surface.h"

namespace tallis {

class QtPdfSurface : public PageSurface {
 public:
  QtPdfSurface(const std::string& path, const PageFormat& format);
  ~QtPdfSurface() override;
  bool ok() const { return painter_ && painter_->isActive(); }

  void text(const PageText& text) override;
  void rule(double x1, double x2, double y, RuleKind kind) override;
  void box(double x, double y, double width, double height, std::uint32_t color) override;
  void line(double x1, double y1, double x2, double y2, std::uint32_t color, double width) override;
  void newPage() override;
  Status finish() override;

 private:
  double device(double points) const { return points * unit_; }
  QFont fontOf(const PageText& text) const;
  // The writer writes into this file, so that its errors (a full disk) can be seen: Qt's own file
  // would swallow them.
  QFile file_;
  QPdfWriter writer_;
  std::unique_ptr<QPainter> painter_;
  double unit_ = 1;  // device units per point
  QString face_;
  double narrowing_ = 1;  // of the texts' widths, for a face wider than the workbook's
};

// The surface for `path`, or nothing when the file cannot be opened.
std::unique_ptr<PageSurface> OpenPdfSurface(const std::string& path, const PageFormat& format);

}  // namespace tallis
