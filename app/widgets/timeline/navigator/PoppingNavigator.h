#pragma once
// The navigator as it lies over the bottom of the timeline: it fades and slides in while the
// navigator peek is on, away when it is off, and takes no pointer input while hidden. Pressing
// anywhere on it holds it open.

#include <QVariantAnimation>
#include <QWidget>

namespace nolvex {

class Container;
class TimelineNavigator;

class PoppingNavigator final : public QWidget {
  Q_OBJECT

 public:
  explicit PoppingNavigator(Container& container, QWidget* parent = nullptr);

  TimelineNavigator* navigator() const { return navigator_; }
  // The strip's height in the current size preset.
  int stripHeight() const;
  // 1 when fully shown, 0 when hidden.
  double shownFraction() const { return shown_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow(bool shown);
  void apply();

  Container& container_;
  TimelineNavigator* navigator_;
  QVariantAnimation pop_;
  double shown_ = 0;
};

}  // namespace nolvex
