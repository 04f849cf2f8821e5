/*
 * Works out where the board's background layers and overlays fall on the screen and paints them
 * with the caller's painter. The functions keep no state between calls: view, colours and size
 * come in as arguments, and pens, brushes and clips are put back before each paint function
 * returns. The caller decides the stacking, but the grid fills the whole area with the background
 * and so has to be painted before the rest. Sizes such as line widths and label text are in screen
 * pixels and do not grow with the zoom, apart from the grid dots, which follow it within limits.
 */
#include "widgets/board/MoodboardLayers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/LiftedText.h"
#include "widgets/common/TabularFigures.h"

namespace nolvex {

namespace {

using LM = MoodboardLayerMetrics;

// The size is cut to a whole pixel, so 12.9 would give 12.
QFont boardLayerFont(double px, QFont::Weight weight) {
  QFont font;
  setLiftedPixelSize(font, static_cast<int>(px));
  font.setWeight(weight);
  return font;
}

// fmod keeps the sign of its first argument, so a board moved left or up gives a negative rest.
// For -50 and a step of 40 it returns -10, which becomes 30; the result lies from 0 up to the
// step.
double positiveRemainder(double value, double step) {
  const double r = std::fmod(value, step);
  return r < 0 ? r + step : r;
}

}  // namespace

QList<double> boardGridLines(double offset, double scale, double extent) {
  const double step = LM::kGridStep * scale;
  // With a step of 40 units the grid shows from a scale of about 0.3 up to 10. The lower limit
  // also turns away a scale of zero or less, for which the loop below would not end.
  if (step < LM::kGridMinPx || step > LM::kGridMaxPx) return {};
  QList<double> lines;
  // Starts one step before the edge and runs up to one step past the far one, so dots cut by an
  // edge are still drawn. Offset -50, scale 1 and extent 100 give -10, 30, 70 and 110.
  for (double at = positiveRemainder(offset, step) - step; at < extent + step; at += step) {
    lines.append(at);
  }
  return lines;
}

double boardGridDotRadius(double scale) {
  // At scale 1 the radius is 1.1; at 0.3 it would be 0.33 and is held at 0.6, and at 2 it would be
  // 2.2 and is held at 1.8.
  return std::clamp(scale * LM::kDotRadius, LM::kDotMin, LM::kDotMax);
}

void paintBoardGrid(QPainter& painter, QSizeF size, const BoardGridLook& look) {
  painter.fillRect(QRectF(QPointF(), size), look.background);
  const QList<double> xs = boardGridLines(look.viewport.offset.x(), look.viewport.scale, size.width());
  const QList<double> ys =
      boardGridLines(look.viewport.offset.y(), look.viewport.scale, size.height());
  // The background is already filled by now, so a zoom outside the grid's range leaves a plain
  // board.
  if (xs.isEmpty() || ys.isEmpty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (look.showLines) {
    painter.setPen(QPen(look.line, 1));
    for (double x : xs) painter.drawLine(QPointF(x, 0), QPointF(x, size.height()));
    for (double y : ys) painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
  }
  // Dots come after the lines so that they stay visible on the crossings.
  const double radius = boardGridDotRadius(look.viewport.scale);
  painter.setPen(Qt::NoPen);
  painter.setBrush(look.dot);
  for (double y : ys) {
    for (double x : xs) painter.drawEllipse(QPointF(x, y), radius, radius);
  }
  painter.restore();
}

// The box ends 5 pixels above the page's top edge and starts at its left edge. With the page at
// (100, 200) on the screen and a text height of 15, it runs from 180 to 195. It is measured with
// the same font and name that the painting uses, so the two have to change together.
QRectF artboardLabelRect(const Artboard& page, int index, const BoardViewport& viewport) {
  const QFontMetricsF metrics(boardLayerFont(LM::kPageLabelPx, QFont::DemiBold));
  const QString text = page.displayName(index);
  const QPointF at = viewport.boardToScreen(page.position);
  const double height = metrics.height();
  return QRectF(at.x(), at.y() - height - LM::kPageLabelGap, metrics.horizontalAdvance(text),
                height);
}

void paintBoardArtboards(QPainter& painter, QSizeF size, const QList<Artboard>& pages,
                         const BoardViewport& viewport, const BoardArtboardLook& look) {
  painter.save();
  const QFont labelFont = boardLayerFont(LM::kPageLabelPx, QFont::DemiBold);
  for (int i = 0; i < pages.size(); ++i) {
    const Artboard& page = pages[i];
    const QRectF rect(viewport.boardToScreen(page.position), page.size() * viewport.scale);
    // A page that lies outside the view, or only touches its edge, is skipped together with its
    // label.
    if (rect.right() <= 0 || rect.left() >= size.width() || rect.bottom() <= 0 ||
        rect.top() >= size.height()) {
      continue;
    }
    // Smoothing is off for the fill and the inner grid and comes back on for the border and label;
    // it has to be set for each page because the previous round left it on.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, look.fill);
    const double step = LM::kPageGridStep * viewport.scale;
    // The inner grid disappears below a scale of 0.25, where 24 units are less than 6 pixels. The
    // check also keeps the step above zero, which the two loops need in order to end.
    if (step >= LM::kPageGridMinPx) {
      // This inner save confines the clip to the grid lines; the label above the page and the
      // outer half of the border would otherwise be cut off.
      painter.save();
      painter.setClipRect(rect);
      painter.setPen(QPen(look.innerGrid, 1));
      for (double x = rect.left() + step; x < rect.right(); x += step) {
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
      }
      for (double y = rect.top() + step; y < rect.bottom(); y += step) {
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
      }
      painter.restore();
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(look.border, LM::kPageBorder));
    painter.drawRect(rect);
    painter.setFont(labelFont);
    painter.setPen(look.label);
    painter.drawText(artboardLabelRect(page, i, viewport), Qt::AlignLeft | Qt::AlignVCenter,
                     page.displayName(i));
  }
  painter.restore();
}

// Draws the rectangle as given, so for a turned card the turn has to be on the painter before the
// call.
void paintMultiSelectionOutline(QPainter& painter, const QRectF& unturned, const QColor& accent) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(accent, LM::kOutlineWidth));
  painter.drawRoundedRect(unturned, LM::kOutlineRadius, LM::kOutlineRadius);
  painter.restore();
}

void paintMarquee(QPainter& painter, QPointF a, QPointF b, const QColor& accent) {
  painter.save();
  QColor fill = accent;
  fill.setAlphaF(0.12);
  QColor edge = accent;
  edge.setAlphaF(0.7);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(fill);
  // The corners may come in either order: a drag from (90, 80) back to (30, 20) still gives a 60
  // by 60 box at (30, 20).
  painter.drawRect(QRectF(a, b).normalized());
  painter.restore();
}

void paintEmptyBoardHint(QPainter& painter, QSizeF size, const TarpinColors& colors) {
  static const QString kHintTitle = QStringLiteral("Somewhere to think before you schedule");
  static const QString kHintLine =
      QStringLiteral("Add notes, pictures, links, and connections from the toolbar below");
  const QFont titleFont = boardLayerFont(13, QFont::DemiBold);
  const QFont lineFont = boardLayerFont(11, QFont::Normal);
  const QFontMetricsF titleMetrics(titleFont);
  const QFontMetricsF lineMetrics(lineFont);
  // Height of the whole stack: circle, gap of 10, title, gap of 3, line. A change to a gap or size
  // here has to be repeated where top is moved on below, or the block is no longer centred.
  const double total = 44 + 10 + titleMetrics.height() + 3 + lineMetrics.height();
  const double cx = size.width() / 2;
  double top = (size.height() - total) / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(cx - 22, top, 44, 44);
  painter.setPen(QPen(QColor::fromRgba(colors.hairline), 1));
  painter.setBrush(withAlphaF(colors.raised, 0.75));
  painter.drawEllipse(circle);
  // A dashboard-customising glyph: four outlined tiles.
  painter.setPen(QPen(QColor::fromRgba(colors.textSecondary), 1.5));
  painter.setBrush(Qt::NoBrush);
  // The four tiles fill a 20 by 20 box, so moving back 10 each way from the centre puts the glyph
  // in the middle of the circle.
  const QPointF glyph = circle.center() - QPointF(10, 10);
  for (const QRectF& tile : {QRectF(0, 0, 8, 11), QRectF(12, 0, 8, 6), QRectF(12, 9, 8, 11),
                             QRectF(0, 14, 8, 6)}) {
    painter.drawRoundedRect(tile.translated(glyph), 1.5, 1.5);
  }
  top += 44 + 10;
  painter.setFont(titleFont);
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  painter.drawText(QRectF(0, top, size.width(), titleMetrics.height()), Qt::AlignHCenter,
                   kHintTitle);
  top += titleMetrics.height() + 3;
  painter.setFont(lineFont);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QRectF(0, top, size.width(), lineMetrics.height()), Qt::AlignHCenter,
                   kHintLine);
  painter.restore();
}

std::optional<QString> zoomBadgeText(double scale) {
  // A scale of 1.005 shows nothing, 0.5 gives "50%" and 1.25 gives "125%". Anything past the
  // threshold rounds to 99 or less or 101 or more, so "100%" is not shown.
  if (std::abs(scale - 1) <= 0.01) return std::nullopt;
  return QString::number(static_cast<long long>(std::llround(scale * 100))) + QLatin1Char('%');
}

void paintZoomBadge(QPainter& painter, QSizeF size, double scale, const TarpinColors& colors) {
  const std::optional<QString> text = zoomBadgeText(scale);
  if (!text) return;
  const TabularFigures figures(boardLayerFont(LM::kBadgePx, QFont::DemiBold));
  const QFontMetricsF metrics(figures.font());
  const QSizeF box(figures.advance(*text) + 2 * LM::kBadgePadX,
                   metrics.height() + 2 * LM::kBadgePadY);
  // Placed from the bottom right corner: a 40 by 22 box in an 800 by 600 view starts at (750,
  // 568).
  const QRectF badge(size.width() - LM::kBadgeMargin - box.width(),
                     size.height() - LM::kBadgeMargin - box.height(), box.width(), box.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor::fromRgba(colors.hairline), 1));
  painter.setBrush(withAlphaF(colors.raised, 0.88));
  painter.drawRoundedRect(badge, LM::kBadgeRadius, LM::kBadgeRadius);
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  // The ascent is added because the text is placed by its baseline, not by its top.
  figures.draw(painter, QPointF(badge.left() + LM::kBadgePadX,
                                badge.top() + LM::kBadgePadY + metrics.ascent()),
               *text);
  painter.restore();
}

}  // namespace nolvex
