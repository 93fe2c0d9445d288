/*
 * Keeps a caption and a bar whose fixed range of kBarSteps stands for any range the caller sets;
 * setValue maps each value to a share of it. Repaints go through repaintNowAndThen, which
 * sinceRepaint_ limits to one per kRepaintIntervalMs unless forced. Caption and range changes
 * force one. Each repaint pumps all but user-input events, so the window updates during long work.
 */
#include "ui/progress_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace tallis {
namespace {
constexpr int kRepaintIntervalMs = 50;
constexpr int kBarSteps = 10000;  // the bar counts in steps; ranges of any size map onto them
}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      caption_(new QLabel(this)),
      bar_(new QProgressBar(this)) {
  setObjectName("progressWindow");
  setWindowTitle("Progress");
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  caption_->setObjectName("captionLabel");
  bar_->setObjectName("progressBar");
  bar_->setRange(0, kBarSteps);
  layout->addWidget(caption_);
  layout->addWidget(bar_);
  setMinimumWidth(360);
}

void ProgressWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (auto* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
}

void ProgressWindow::setCaption(const QString& caption) {
  caption_->setText(caption);
  repaintNowAndThen(true);
}

void ProgressWindow::setRange(long long minimum, long long maximum) {
  minimum_ = minimum;
  // An empty or reversed range becomes one unit wide, so the division in setValue never divides by
  // zero: setRange(5, 5) gives 5 to 6.
  maximum_ = maximum > minimum ? maximum : minimum + 1;
  bar_->setValue(0);
  repaintNowAndThen(true);
}

void ProgressWindow::setValue(long long value) {
  if (sinceRepaint_.isValid() && sinceRepaint_.elapsed() < kRepaintIntervalMs) return;
  // In a range of 0 to 200, a value of 50 is a quarter, or 2500 steps; values outside the range
  // are clamped.
  long double fraction = static_cast<long double>(value - minimum_) / (maximum_ - minimum_);
  if (fraction < 0) fraction = 0;
  if (fraction > 1) fraction = 1;
  bar_->setValue(static_cast<int>(fraction * kBarSteps));
  repaintNowAndThen(false);
}

void ProgressWindow::repaintNowAndThen(bool force) {
  if (!force && sinceRepaint_.isValid() && sinceRepaint_.elapsed() < kRepaintIntervalMs) return;
  sinceRepaint_.start();
  if (isVisible()) {
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace tallis
