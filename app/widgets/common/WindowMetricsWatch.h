#pragma once
// Follows the size preset of a widget's window (touch below 700 px or with touch input, desktop
// otherwise) and calls back whenever it changes.

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace nolvex {

class Container;
struct UiMetrics;

class WindowMetricsWatch final : public QObject {
  Q_OBJECT

 public:
  // A child of widget; calls apply at once with the present preset and then on every change.
  WindowMetricsWatch(Container& container, QWidget* widget,
                     std::function<void(const UiMetrics&)> apply);

  const UiMetrics& metrics() const { return *current_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();
  void refresh();

  Container& container_;
  QWidget* widget_;
  QPointer<QWidget> window_;
  std::function<void(const UiMetrics&)> apply_;
  const UiMetrics* current_;
};

}  // namespace nolvex
