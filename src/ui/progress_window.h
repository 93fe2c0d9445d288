#pragma once
// The Progress window: a caption and a bar, repainted at most about twenty times a second.
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace tallis {

class ProgressWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressWindow(QWidget* parent = nullptr);
  void setCaption(const QString& caption);
  void setRange(long long minimum, long long maximum);
  void setValue(long long value);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void repaintNowAndThen(bool force);
  QLabel* caption_;
  QProgressBar* bar_;
  QElapsedTimer sinceRepaint_;
  long long minimum_ = 0;
  long long maximum_ = 100;
};

}  // namespace tallis
