/*
 * Measures and paints a column's heading for both of its places, pinned on the column or as a row
 * of its list. The count pill is laid out first from the right edge, and the title and subtitle
 * are then elided to the width it leaves.
 */
#include "widgets/board/KanbanColumnHeader.h"

#include <QFontMetricsF>
#include <QPainter>

#include "widgets/board/KanbanStyle.h"

namespace nolvex {

// Callers size the heading's rectangle with this, and the painting takes the same margins off
// again, so the two must change together.
double kanbanColumnHeaderHeight() {
  return KanbanStyle::kColumnHeaderMarginTop +
         QFontMetricsF(KanbanStyle::columnTitleFont()).height() +
         QFontMetricsF(KanbanStyle::columnSubtitleFont()).height() +
         KanbanStyle::kColumnHeaderMarginBottom;
}

void paintKanbanColumnHeader(QPainter& painter, const QRectF& rect,
                             const KanbanColumnHeading& heading, const TarpinColors& colors) {
  // The painter is the caller's and goes on to draw other things, so its font, pen and brush are
  // put back at the end.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont pillFont = KanbanStyle::pillFont();
  const QFontMetricsF pillMetrics(pillFont);
  const QString count = QString::number(heading.count);
  const double pillWidth = pillMetrics.horizontalAdvance(count) + 2 * KanbanStyle::kPillPadX;
  const double pillHeight = pillMetrics.height() + 2 * KanbanStyle::kPillPadY;
  const double right = rect.right() - KanbanStyle::kColumnHeaderMarginX;
  const double top = rect.top() + KanbanStyle::kColumnHeaderMarginTop;
  const double textBottom = rect.bottom() - KanbanStyle::kColumnHeaderMarginBottom;
  // Centred on the two text lines, not on the whole rectangle. With a top of 10, a text bottom of
  // 40 and a pill 18 high, it starts at 10 + (30 - 18) / 2 = 16.
  const QRectF pill(right - pillWidth, top + (textBottom - top - pillHeight) / 2, pillWidth,
                    pillHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colors.raised));
  painter.drawRoundedRect(pill, KanbanStyle::kPillRadius, KanbanStyle::kPillRadius);
  painter.setFont(pillFont);
  painter.setPen(QColor::fromRgba(colors.textSecondary));
  painter.drawText(pill, Qt::AlignCenter, count);

  const double left = rect.left() + KanbanStyle::kColumnHeaderMarginX;
  // A wider count moves the pill's left edge inwards and so shortens the text.
  const double textWidth = pill.left() - KanbanStyle::kPillGap - left;
  const QFont titleFont = KanbanStyle::columnTitleFont();
  const QFontMetricsF titleMetrics(titleFont);
  painter.setFont(titleFont);
  painter.setPen(QColor::fromRgba(heading.emphasised ? colors.accent : colors.text));
  // Text drawn at a point sits on its baseline, so the ascent is added to bring the top of the
  // letters' line to the margin.
  painter.drawText(QPointF(left, top + titleMetrics.ascent()),
                   titleMetrics.elidedText(heading.title, Qt::ElideRight, textWidth));
  const QFont subtitleFont = KanbanStyle::columnSubtitleFont();
  const QFontMetricsF subtitleMetrics(subtitleFont);
  painter.setFont(subtitleFont);
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.drawText(QPointF(left, top + titleMetrics.height() + subtitleMetrics.ascent()),
                   subtitleMetrics.elidedText(heading.subtitle, Qt::ElideRight, textWidth));
  painter.restore();
}

}  // namespace nolvex
