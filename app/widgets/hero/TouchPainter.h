#pragma once
// Draws the touch layer's bubbles and effects for one frame: bubble pops, rain ripples and the
// lightning flash, fire sparks, snow puffs and star bursts, by the pack's effect family.

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <span>

#include "widgets/hero/TouchEffects.h"

namespace nolvex {

class DrawCanvas;

class TouchPainter {
 public:
  // tint: the accent of the pack's own colour set, white for a pack without one.
  TouchPainter(AsmrTouch kind, QColor tint) : kind_(kind), tint_(tint) {}

  AsmrTouch kind() const { return kind_; }
  QColor tint() const { return tint_; }

  // Every bubble, then every effect already born by `now` (layer clock seconds), drawn the way
  // of the painter's kind.
  void paint(DrawCanvas& canvas, QSizeF size, double now, std::span<const TouchEffect> effects,
             std::span<const TouchBubble> bubbles) const;
  // True when the kind or the tint differ; the clock repaints every frame on its own.
  bool shouldRepaint(const TouchPainter& old) const;

  void drawBubble(DrawCanvas& canvas, QPointF centre, double radius) const;
  static void drawBubblePop(DrawCanvas& canvas, const TouchEffect& effect, double age);
  static void drawRipple(DrawCanvas& canvas, const TouchEffect& effect, double age);
  static void drawThunderFlash(DrawCanvas& canvas, QSizeF size, double age);
  static void drawSparks(DrawCanvas& canvas, const TouchEffect& effect, double age);
  static void drawSnowPuff(DrawCanvas& canvas, const TouchEffect& effect, double age);
  void drawStarBurst(DrawCanvas& canvas, const TouchEffect& effect, double age) const;

  // The flash's strength at an age: a bright flash, a pause, a weaker second one.
  static double thunderStrength(double age);

 private:
  AsmrTouch kind_;
  QColor tint_;
};

}  // namespace nolvex
