#pragma once
// Paints the tour's dark layer: a near-black veil with a rounded hole, a soft accent glow and a
// thin accent ring around it. The glow of a large hole is pieced together from one blurred ring:
// its corners as they are and its straight middle stretched, so a hole that moves and grows over
// many frames is not blurred anew each frame.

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
    QSizeF ringSize;  // the hole the ring was blurred around, at most the stretchable size
    QRgb accent;
    qreal ratio;
    QImage image;  // the blurred stroke around that hole at the image's margin
  };
  const Glow& glowFor(QSizeF ringSize, QRgb accent, qreal ratio);
  void drawGlow(QPainter& painter, const QRectF& hole, QRgb accent, qreal ratio);

  std::vector<Glow> glows_;
  int blurs_ = 0;
};

}  // namespace nolvex
