/*
 * Strokes the one icon known here from fixed coordinates on a 24-unit grid. The public call checks
 * the name, maps the grid onto the target rectangle and sets a pen in the wanted colour; the
 * outline routine derives its pens from that one, changing widths and joins. The painter's state
 * is put back afterwards.
 */
#include "widgets/common/icons/PathIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace nolvex {

namespace {

constexpr double kGrid = 24;

// A picture in a frame of four corner brackets, with hills and a sun, all as lines: the
// wallpaper icon's open form, for the button while no ambient scene is set.
void paintWallpaperOutline(QPainter& painter) {
  QPainterPath corners;
  const auto bracket = [&corners](QPointF from, QPointF corner, QPointF to) {
    corners.moveTo(from);
    corners.lineTo(corner);
    corners.lineTo(to);
  };
  bracket({3, 10}, {3, 3}, {10, 3});
  bracket({14, 3}, {21, 3}, {21, 10});
  bracket({21, 14}, {21, 21}, {14, 21});
  bracket({10, 21}, {3, 21}, {3, 14});
  QPen frame = painter.pen();
  frame.setWidthF(2);
  frame.setJoinStyle(Qt::MiterJoin);
  // Flat caps end the arms exactly at 10 and 14, leaving a gap of 4 units between brackets on each
  // side.
  frame.setCapStyle(Qt::FlatCap);
  painter.strokePath(corners, frame);

  QPainterPath hills;
  hills.moveTo(6.5, 17.5);
  hills.lineTo(10, 13);
  hills.lineTo(12.5, 16);
  hills.lineTo(14.5, 13.5);
  hills.lineTo(17.5, 17.5);
  hills.closeSubpath();
  // Starts again from the painter's pen, so the frame's flat caps and mitred corners don't carry
  // over.
  QPen line = painter.pen();
  line.setWidthF(1.8);
  line.setJoinStyle(Qt::RoundJoin);
  painter.strokePath(hills, line);

  QPainterPath sun;
  sun.addEllipse(QPointF(16.5, 8), 1.8, 1.8);
  QPen ring = line;
  ring.setWidthF(1.5);
  painter.strokePath(sun, ring);
}

}  // namespace

bool isPathIcon(const QString& icon) { return icon == QLatin1String("wallpaper_outline"); }

bool paintPathIcon(QPainter& painter, const QRectF& rect, const QString& icon, double size,
                   const QColor& color) {
  if (!isPathIcon(icon) || size <= 0) return false;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The last call acts first on a point: the grid's middle moves to the origin, is scaled, then
  // lands on the rectangle's centre. At size 48 around (50, 50), grid point (0, 0) falls on 50 -
  // 12 * 2 = 26 both ways.
  painter.translate(rect.center());
  painter.scale(size / kGrid, size / kGrid);
  painter.translate(-kGrid / 2, -kGrid / 2);
  painter.setPen(QPen(color));
  painter.setBrush(Qt::NoBrush);
  paintWallpaperOutline(painter);
  painter.restore();
  return true;
}

}  // namespace nolvex
