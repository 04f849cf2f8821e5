#pragma once
// Paints the tour's dark layer: a near-black veil with a rounded hole, a soft accent glow and a
// thin accent ring around it. Keeps the blurred glow of recent hole sizes, so a hole that only
// moves, or passes through sizes again, is not blurred anew.

#include <QImage>
#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <optional>
#include <vector>

class QPainter;

namespace nolvex {

class SpotlightPainter {
 public:
  // The hole (none, or under 4 wide or high: no hole) on a canvas of `size`.
  void paint(QPainter& painter, QSizeF size, const std::optional<QRectF>& hole, QRgb accent);

  // How many glows were blurred so far.
  int blurs() const { return blurs_; }

 private:
  struct Glow {
    QSizeF holeSize;
    QRgb accent;
    qreal ratio;
    QImage image;  // the blurred stroke around a hole at the image's margin
  };
  const Glow& glowFor(QSizeF holeSize, QRgb accent, qreal ratio);

  std::vector<Glow> glows_;
  int blurs_ = 0;
};

}  // namespace nolvex
