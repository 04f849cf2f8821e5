#pragma once
// Where frosted surfaces of the dashboard find the blurred picture of what lies behind them.
// Widgets cannot blur their backdrop, so the panel renders the layers behind the tiles once a
// frame, blurred at each surface's σ, and answers through this interface.

#include <QImage>
#include <QPointF>

class QWidget;

namespace nolvex {

// The picture one surface samples, and where the surface's top-left corner lies in it
// (logical pixels); a null picture when none is made.
struct GlassBehind {
  const QImage* picture = nullptr;
  QPointF surfaceAt;
};

class HeroGlassSource {
 public:
  virtual ~HeroGlassSource() = default;

  // What lies behind the surfaces blurred at that σ (logical pixels), or null when none is made;
  // the image carries its device pixel ratio.
  virtual const QImage* blurredBehind(double sigma) const = 0;
  // Where the surface's top-left corner lies in that picture, in logical pixels.
  virtual QPointF offsetOf(const QWidget* surface) const = 0;
  // What this surface samples: by default the shared picture of its σ. A source may give a
  // surface its own picture, such as one that holds the tiles lying under it.
  virtual GlassBehind behind(const QWidget* surface, double sigma) const;

  // The scale of the picture the source composes (0 when it takes no hand-over).
  virtual double handOverScale() const { return 0; }
  // A layer under the surfaces hands over what it shows, drawn at handOverScale() over the
  // layer's own size, whenever that changes; the source then need not paint the layer itself.
  // A null picture takes the hand-over back.
  virtual void handOver(const QWidget* layer, const QImage& picture);

  // The nearest source among the widget's ancestors (the widget itself included); null without.
  static HeroGlassSource* of(const QWidget* widget);
};

}  // namespace nolvex
