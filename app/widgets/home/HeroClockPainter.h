#pragma once
// Paints the idle clock's parts: a face with its frosted tiles, bar and dots, the shadows under
// its texts, frosted glass over what lies behind the clock, and the note chip.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QTransform>
#include <functional>
#include <span>
#include <vector>

#include "theme/TarpinColors.h"
#include "widgets/home/HeroClockFaces.h"

namespace nolvex {

// What lies behind the clock, blurred: the picture, where the clock's top-left corner lies in it
// (logical pixels) and the blur it carries already (σ, logical pixels). A null picture when the
// place the clock stands in offers none: the glass is then its fill alone.
struct ClockBackdrop {
  const QImage* picture = nullptr;
  QPointF clockAt;
  double sigma = 0;
};
using ClockBackdropSource = std::function<ClockBackdrop()>;

// Paints the backdrop behind the rounded rectangle blurred to sigma; toClock maps the painter's
// coordinates to the clock's.
void paintClockFrost(QPainter& painter, const QRectF& rect, double radius, double sigma,
                     const ClockBackdrop& backdrop, const QTransform& toClock);

void paintClockRun(QPainter& painter, const ClockRun& run);

// Everything of the face but the shadows of its texts.
void paintClockFace(QPainter& painter, const ClockFace& face, const TarpinColors& colors,
                    const ClockBackdrop& backdrop, const QTransform& toClock);

// The shadows under texts: for each shadow a blurred copy of the texts at the painter's scale,
// kept while the texts, their places, the shadows and the scale stay the same.
class ClockShadows {
 public:
  void paint(QPainter& painter, const std::vector<const ClockRun*>& runs,
             std::span<const HeroClockStyle::ShadowLook> shadows);

 private:
  QString key_;
  QRectF box_;
  std::vector<QImage> images_;
};

// The note under the date: its icon (a symbol name), its text and whether it is the focus
// session's.
struct ClockNote {
  QString icon;
  QString text;
  bool focus = false;
};

QSizeF clockNoteSize(const ClockNote& note, const QString& family);
// The chip at rect's place; lineColor is the overlay's secondary colour.
void paintClockNote(QPainter& painter, const QRectF& rect, const ClockNote& note,
                    const TarpinColors& colors, QColor lineColor, const QString& family);

// The icon font's glyph of that symbol name filling a square of `size` at topLeft; outlined draws
// only its edge.
void paintClockIcon(QPainter& painter, const QString& name, QPointF topLeft, double size,
                    QColor color, bool outlined = false);

}  // namespace nolvex
