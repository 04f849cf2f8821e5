#pragma once
// Paints the faint pattern of one texture kind over a task block, the same at every paint.

#include <QPainter>
#include <QRgb>
#include <QSizeF>

#include "theme/BlockTextureKind.h"

namespace nolvex {

class BlockTexturePainter {
 public:
  BlockTexturePainter(BlockTextureKind kind, QRgb color, double opacity)
      : kind_(kind), color_(color), opacity_(opacity) {}

  BlockTextureKind kind() const { return kind_; }
  QRgb color() const { return color_; }
  double opacity() const { return opacity_; }

  // Draws the pattern over an area of that size from the origin; nothing is clipped here.
  void paint(QPainter& painter, QSizeF size) const;
  // True when kind, colour (alpha included) or opacity differ; a NaN opacity always differs.
  bool shouldRepaint(const BlockTexturePainter& old) const;

  // How many items a scattering kind draws over that area (0 for the regular kinds).
  static int scatterCount(BlockTextureKind kind, QSizeF size);

 private:
  BlockTextureKind kind_;
  QRgb color_;
  double opacity_;
};

}  // namespace nolvex
