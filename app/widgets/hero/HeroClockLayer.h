#pragma once
// The dashboard panel's clock layer: swaps its content with a cross-fade, a fresh top-pane clock
// coming in while whatever it showed before fades out under it, and an empty layer that lets the
// pointer through while no clock shows.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/motion/FrameTicker.h"

namespace nolvex {

class Container;
class HeroClockOverlay;

class HeroClockLayer final : public QWidget {
  Q_OBJECT

 public:
  explicit HeroClockLayer(Container& container, QWidget* parent = nullptr);

  void setShown(bool shown);
  bool shown() const { return shown_; }
  // The clock coming in or shown; while none is, the last one still fading out; null when gone.
  HeroClockOverlay* clock() const;
  // Every clock view present, bottom first: those fading out under the one coming in.
  QList<HeroClockOverlay*> clocks() const;
  // The opacity of clock(); 0 without one.
  double opacity() const;
  double opacityOf(const HeroClockOverlay* clock) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // One content of the layer on its way in or out; its fade runs linearly from `from` at
  // `start`, and its opacity is that value through the curve of its direction.
  struct Swap {
    QPointer<HeroClockOverlay> view;
    bool coming = true;
    double from = 0;
    FrameTime start{0};
  };

  double progressOf(const Swap& swap, FrameTime now) const;
  double opacityAt(const Swap& swap, FrameTime now) const;
  void frame();

  Container& container_;
  bool shown_ = false;
  std::vector<Swap> swaps_;
  FrameSubscription frames_;
};

}  // namespace nolvex
