/*
 * Draws a laid-out formula from its glyph outlines and rules, either straight onto a painter or
 * into a transparent image of its own. Both routes share one drawing routine; the image is sized
 * first from the real ink, which can reach beyond the layout box.
 */
#include "utils/math/MathPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

#include "utils/math/MathBox.h"
#include "utils/math/MathFont.h"

namespace nolvex::math {
namespace {

// The outline is scaled before it is moved, although the calls read the other way round, so the
// offsets stay in pixels.
QTransform glyphTransform(const MathBoxItem& item, QPointF origin) {
  QTransform transform;
  transform.translate(origin.x() + item.origin.x(), origin.y() + item.origin.y());
  transform.scale(item.size * item.stretchX, item.size * item.stretchY);
  return transform;
}

void drawMathItems(QPainter& painter, const MathBox& box, QPointF origin, const QColor& colour) {
  const MathFont& font = MathFont::instance();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (const MathBoxItem& item : box.items) {
    if (item.kind == MathBoxItem::Kind::rule) {
      painter.drawRect(item.rect.translated(origin));
      continue;
    }
    painter.drawPath(glyphTransform(item, origin).map(font.outline(item.glyph, item.face)));
  }
}

}  // namespace

// Saving and restoring keeps the caller's pen, brush and render hints unchanged.
void paintMath(QPainter& painter, const MathBox& box, QPointF origin, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  drawMathItems(painter, box, origin, colour);
  painter.restore();
}

// Joins the layout box with the ink of the items, because slanted or overhanging glyphs would
// otherwise be cut off.
QRectF mathBounds(const MathBox& box) {
  QRectF bounds(0, -box.ascent, box.width, box.height());
  const MathFont& font = MathFont::instance();
  for (const MathBoxItem& item : box.items) {
    if (item.kind == MathBoxItem::Kind::rule) {
      bounds |= item.rect;
    } else {
      const QRectF ink =
          glyphTransform(item, {}).mapRect(font.outline(item.glyph, item.face).boundingRect());
      if (!ink.isEmpty()) bounds |= ink;
    }
  }
  return bounds;
}

QImage renderMathImage(const MathBox& box, const QColor& colour, double devicePixelRatio) {
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
  const QRectF bounds = mathBounds(box);
  // At least one pixel each way, so an empty formula still gives a valid image.
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(bounds.width() * ratio))),
                     std::max(1, static_cast<int>(std::ceil(bounds.height() * ratio))));
  // Coverage first, then the colour under it, so that no edge pixel drifts in hue.
  QImage coverage(pixels, QImage::Format_Alpha8);
  coverage.fill(0);
  {
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(ratio, ratio);
    drawMathItems(painter, box, -bounds.topLeft(), QColor(0, 0, 0, 255));
  }
  QImage image(pixels, QImage::Format_ARGB32);
  const QRgb rgb = colour.rgb() & 0x00FFFFFF;
  const int alpha = colour.alpha();
  for (int y = 0; y < pixels.height(); ++y) {
    const uchar* in = coverage.constScanLine(y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const int a = (in[x] * alpha + 127) / 255;
      // This format isn't premultiplied, so edge pixels carry the full colour and differ only in
      // alpha.
      out[x] = a == 0 ? 0u : (static_cast<QRgb>(a) << 24) | rgb;
    }
  }
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace nolvex::math
