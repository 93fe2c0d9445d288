#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>

#include "ui/pdf_surface.h"

namespace tallis {
namespace {

// Carlito has the metrics of the workbook's Calibri, so texts fill the columns as they were sized.
// DejaVu Sans, found everywhere, runs wider: its texts are narrowed to this share of their width,
// never made smaller, so that they keep within the columns at the size the page was laid out for.
constexpr double kDejaVuNarrowing = 0.82;

}  // namespace

QtPdfSurface::QtPdfSurface(const std::string& path, const PageFormat& format)
    : file_(QString::fromStdString(path)), writer_(&file_) {
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  writer_.setCreator(QStringLiteral("Tallis Reports"));
  writer_.setTitle(QString::fromStdString(format.title));
  writer_.setResolution(1200);
  const QPageSize size(format.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::Letter);
  // The pages' own layout places everything from the paper's corner: no margins here.
  writer_.setPageLayout(
      QPageLayout(size, format.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                  QMarginsF(0, 0, 0, 0)));
  unit_ = writer_.resolution() / 72.0;
  const bool carlito = QFontDatabase::hasFamily(QStringLiteral("Carlito"));
  face_ = carlito ? QStringLiteral("Carlito") : QStringLiteral("DejaVu Sans");
  narrowing_ = carlito ? 1.0 : kDejaVuNarrowing;
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&writer_)) painter_.reset();
}

QtPdfSurface::~QtPdfSurface() {
  if (painter_ && painter_->isActive()) painter_->end();
}

QFont QtPdfSurface::fontOf(const PageText& t) const {
  QFont f(face_);
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(std::max(1.0, t.points));
  f.setBold(t.bold);
  return f;
}

void QtPdfSurface::text(const PageText& t) {
  if (!painter_) return;
  const QFont font = fontOf(t);
  painter_->setFont(font);
  painter_->setPen(QColor::fromRgb(t.color));
  const QString text = QString::fromStdString(t.text);
  QRectF box(device(t.x), device(t.y), device(t.width), device(t.height));
  const Qt::Alignment align = Qt::AlignBottom | (t.align == TextAlign::Right    ? Qt::AlignRight
                                                 : t.align == TextAlign::Centre ? Qt::AlignHCenter
                                                                                : Qt::AlignLeft);
  const double wide = QFontMetricsF(font, &writer_).horizontalAdvance(text) * narrowing_;
  // A figure wider than its column is narrowed into it rather than run over its neighbour.
  const double padding = device(2);
  const double room = box.width() - 2 * padding;
  const double squeeze = t.fit && wide > room && room > 0 ? narrowing_ * room / wide : narrowing_;
  box.adjust(padding, 0, -padding, 0);
  painter_->save();
  painter_->scale(squeeze, 1);
  painter_->drawText(QRectF(box.left() / squeeze, box.top(), box.width() / squeeze, box.height()),
                     align | Qt::TextDontClip, text);
  painter_->restore();
}

namespace {
// A double rule: its line at y and a second this far below it.
constexpr double kDoubleRuleGap = 1.5;
}  // namespace

void QtPdfSurface::rule(double x1, double x2, double y, RuleKind kind) {
  if (!painter_) return;
  QPen pen(Qt::black);
  pen.setWidthF(device(kind == RuleKind::Medium ? 1.0 : 0.5));
  painter_->setPen(pen);
  painter_->drawLine(QPointF(device(x1), device(y)), QPointF(device(x2), device(y)));
  // The second line goes below: text sits on the bottom of its row, so a line above the row's
  // bottom edge would run through the figures of a total.
  if (kind == RuleKind::Double)
    painter_->drawLine(QPointF(device(x1), device(y + kDoubleRuleGap)),
                       QPointF(device(x2), device(y + kDoubleRuleGap)));
}

void QtPdfSurface::box(double x, double y, double width, double height, std::uint32_t color) {
  if (!painter_) return;
  painter_->fillRect(QRectF(device(x), device(y), device(width), device(height)),
                     QColor::fromRgb(color));
}

void QtPdfSurface::line(double x1, double y1, double x2, double y2, std::uint32_t color,
                        double width) {
  if (!painter_) return;
  QPen pen(QColor::fromRgb(color));
  pen.setWidthF(device(width));
  pen.setCapStyle(Qt::RoundCap);
  painter_->setPen(pen);
  painter_->drawLine(QPointF(device(x1), device(y1)), QPointF(device(x2), device(y2)));
}

void QtPdfSurface::newPage() {
  if (painter_) writer_.newPage();
}

Status QtPdfSurface::finish() {
  if (!painter_) return Failure("the PDF file could not be opened");
  if (!painter_->end()) return Failure("the PDF file could not be completed");
  // A write that failed part-way (a full disk) leaves a file cut short: it must not count.
  if (!file_.flush() || file_.error() != QFileDevice::NoError)
    return Failure("the PDF file could not be written: " + file_.errorString().toStdString());
  file_.close();
  if (file_.error() != QFileDevice::NoError)
    return Failure("the PDF file could not be written: " + file_.errorString().toStdString());
  return Done{};
}

std::unique_ptr<PageSurface> OpenPdfSurface(const std::string& path, const PageFormat& format) {
  auto surface = std::make_unique<QtPdfSurface>(path, format);
  if (!surface->ok()) return nullptr;
  return surface;
}

}  // namespace tallis
