#pragma once
// The ornaments each block style lays over a task block: bead, paper tape and dog-ear, neon
// bracket, candy gloss, arcade edges, rivets, sheens and the metal rail.

#include <QPainter>
#include <QRgb>
#include <QSizeF>

#include "theme/ThemePack.h"
#include "widgets/timeline/BlockPalette.h"

namespace nolvex {

struct AccentContext {
  QSizeF size;  // the block, painted from the origin
  BlockVisualStyle style;
  QRgb hue;
  const BlockPalette* palette;
  bool live;
  bool light;  // the colour set is light
  bool rail;   // brushed metal at least 18 px wide
};

// Paints the accents of the context's style in their fixed order.
void paintStyleAccents(QPainter& painter, const AccentContext& context);

// The folded corner of the paper style: the lower-left triangle of a 9 × 9 box and its crease.
void paintDogEar(QPainter& painter, QPointF topLeft, QRgb fold, QRgb crease);

}  // namespace nolvex
