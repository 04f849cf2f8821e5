#pragma once
// The dashboard panel's clock layer: the top-pane clock while it shows, cross-faded in and out,
// and an empty layer that lets the pointer through otherwise.

#include <QPointer>
#include <QWidget>

#include "core/motion/FrameTicker.h"
#include "core/motion/Tween.h"

namespace nolvex {

class Container;
class HeroClockOverlay;

class _HeroClockLayer final : public QWidget {
  Q_OBJECT

 public:
  explicit _HeroClockLayer(Container& container, QWidget* parent = nullptr);

  void setShown(bool shown);
  bool shown() const { return shown_; }
  // The clock view, also while it fades out; null when gone.
  HeroClockOverlay* clock() const;
  double opacity() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void frame();

  Container& container_;
  bool shown_ = false;
  QPointer<HeroClockOverlay> clock_;
  Tween fade_;
  FrameSubscription frames_;
};

}  // namespace nolvex
