#pragma once
// Where frosted surfaces of the dashboard find the blurred picture of what lies behind them.
// Widgets cannot blur their backdrop, so the panel renders the layers behind the tiles once a
// frame, blurred at each surface's σ, and answers through this interface.

#include <QImage>
#include <QPointF>

class QWidget;

namespace nolvex {

class HeroGlassSource {
 public:
  virtual ~HeroGlassSource() = default;

  // What lies behind the surfaces blurred at that σ (logical pixels), or null when none is made;
  // the image carries its device pixel ratio.
  virtual const QImage* blurredBehind(double sigma) const = 0;
  // Where the surface's top-left corner lies in that picture, in logical pixels.
  virtual QPointF offsetOf(const QWidget* surface) const = 0;

  // The nearest source among the widget's ancestors (the widget itself included); null without.
  static HeroGlassSource* of(const QWidget* widget);
};

}  // namespace nolvex
