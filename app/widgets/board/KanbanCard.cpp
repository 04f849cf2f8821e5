/*
 * Lays a task out as a card and paints that card. KanbanCard::from does the measuring: it wraps
 * the title, picks the next step, writes the footer texts and adds up the height. paintKanbanCard
 * then walks down the same paddings, gaps and line heights, so a change to the vertical layout in
 * one must be made in the other, or the text no longer fits the border. The time text is cut only
 * while painting, when the width of the step count is known.
 */
#include "widgets/board/KanbanCard.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "models/task/PriorityColors.h"
#include "models/task/TaskBlockX.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/board/KanbanStyle.h"
#include "widgets/common/ElidedLines.h"
#include "widgets/common/TabularFigures.h"

namespace nolvex {

namespace {

double kanbanTextWidth() {
  return KanbanStyle::kCardWidth - KanbanStyle::kCardPadLeft - KanbanStyle::kCardPadRight;
}

// A title with a line break takes the long way even when it is short, as its measured width says
// nothing about its lines.
QStringList kanbanTitleLines(const QString& title, double width) {
  const QFont font = KanbanStyle::cardTitleFont();
  // Most titles fit on one line: no layout needed for them.
  if (!title.contains(QLatin1Char('\n')) && QFontMetricsF(font).horizontalAdvance(title) <= width) {
    return {title};
  }
  // The cast drops the fraction, so lines are wrapped to no more than the room there is.
  return elidedLines(title, font, static_cast<int>(width), KanbanStyle::kCardTitleLines)
      .split(QLatin1Char('\n'));
}

// Multiplies the colour's own alpha, so a translucent accent gives a fainter wash than a solid
// one.
QColor kanbanAlpha(QRgb rgb, double opacity) {
  QColor color = QColor::fromRgba(rgb);
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

}  // namespace

KanbanCard KanbanCard::from(const TaskBlock& task) {
  KanbanCard card;
  card.id = task.id;
  card.color = static_cast<QRgb>(task.colorValue);
  card.completed = TaskBlockX::blockState(task) == BlockState::completed;
  card.priority = TaskBlockX::taskPriority(task);
  const QString title = task.title.trimmed();
  double titleWidth = kanbanTextWidth();
  // Leaves room for the priority dot at the right edge. The dot sits beside the first line, but
  // both lines are wrapped to the narrower width.
  if (card.priority != TaskPriority::none) titleWidth -= KanbanStyle::kDotGap + KanbanStyle::kDotSize;
  card.titleLines = title.isEmpty() ? QStringList{QStringLiteral("Untitled")}
                                    : kanbanTitleLines(title, titleWidth);

  const QList<ChecklistItem> checklist = TaskBlockX::checklist(task);
  int done = 0;
  // The loop runs on after the next step is found, because later steps can still be done: done,
  // open, done, open gives the second step and "2/4".
  for (const ChecklistItem& item : checklist) {
    if (item.done) {
      ++done;
    } else if (card.nextStep.isEmpty()) {
      card.nextStep = QFontMetricsF(KanbanStyle::stepFont())
                          .elidedText(QStringLiteral("→ ") + item.text, Qt::ElideRight,
                                      kanbanTextWidth());
    }
  }
  if (!checklist.isEmpty()) card.steps = QStringLiteral("%1/%2").arg(done).arg(checklist.size());
  card.when = task.unscheduled ? QStringLiteral("no time yet") : formatTimeRange(task.start, task.end);

  // Adds up what paintKanbanCard steps through: top padding, title lines, the gap and footer,
  // bottom padding. The step's gap and line join only when there is a step to show.
  card.height = KanbanStyle::kCardPadTop + card.titleLines.size() * KanbanStyle::cardTitleLine() +
                KanbanStyle::kFooterGap + QFontMetricsF(KanbanStyle::footerFont()).height() +
                KanbanStyle::kCardPadBottom;
  if (!card.nextStep.isEmpty()) {
    card.height += KanbanStyle::kStepGap + QFontMetricsF(KanbanStyle::stepFont()).height();
  }
  return card;
}

void paintKanbanCard(QPainter& painter, const QRectF& rect, const KanbanCard& card,
                     const TarpinColors& colors, KanbanCardLook look) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(rect, KanbanStyle::kCardRadius, KanbanStyle::kCardRadius);
  painter.fillPath(outline, QColor::fromRgba(colors.raised));
  // The clip trims the straight stripe and the wash to the rounded corners. The inner save and
  // restore end it before the text and border are drawn; the outer pair gives the caller its
  // painter back unchanged.
  painter.save();
  painter.setClipPath(outline);
  painter.fillRect(QRectF(rect.left(), rect.top(), KanbanStyle::kStripeWidth, rect.height()),
                   QColor::fromRgba(card.color));
  if (look.hovered) painter.fillPath(outline, kanbanAlpha(colors.accent, KanbanStyle::kHoverOpacity));
  painter.restore();

  const double left = rect.left() + KanbanStyle::kCardPadLeft;
  const double right = rect.right() - KanbanStyle::kCardPadRight;
  double y = rect.top() + KanbanStyle::kCardPadTop;

  QFont titleFont = KanbanStyle::cardTitleFont();
  titleFont.setStrikeOut(card.completed);
  const QFontMetricsF titleMetrics(titleFont);
  painter.setFont(titleFont);
  painter.setPen(QColor::fromRgba(card.completed ? colors.textMuted : colors.text));
  const double titleLine = KanbanStyle::cardTitleLine();
  // The distance from the top of a line to its baseline, with the glyphs centred in the line: a
  // line of 20 with a font height of 16 and an ascent of 12 gives 2 + 12 = 14.
  const double lead = (titleLine - titleMetrics.height()) / 2 + titleMetrics.ascent();
  for (int i = 0; i < card.titleLines.size(); ++i) {
    painter.drawText(QPointF(left, y + i * titleLine + lead), card.titleLines[i]);
  }
  if (card.priority != TaskPriority::none) {
    const double d = KanbanStyle::kDotSize;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(priorityColor(card.priority)));
    // Centred on the first title line, in the room that from() kept free.
    painter.drawEllipse(QRectF(right - d, y + (titleLine - d) / 2, d, d));
  }
  y += card.titleLines.size() * titleLine;

  if (!card.nextStep.isEmpty()) {
    const QFont stepFont = KanbanStyle::stepFont();
    const QFontMetricsF stepMetrics(stepFont);
    y += KanbanStyle::kStepGap;
    painter.setFont(stepFont);
    painter.setPen(QColor::fromRgba(colors.textSecondary));
    painter.drawText(QPointF(left, y + stepMetrics.ascent()), card.nextStep);
    y += stepMetrics.height();
  }

  y += KanbanStyle::kFooterGap;
  // Measuring, cutting and drawing the footer all use the font held by figures, so the widths
  // match what is painted.
  const TabularFigures figures(KanbanStyle::footerFont());
  const double baseline = y + QFontMetricsF(figures.font()).ascent();
  painter.setPen(QColor::fromRgba(colors.textMuted));
  painter.setFont(figures.font());
  const double stepsWidth = card.steps.isEmpty() ? 0 : figures.advance(card.steps);
  // The step count keeps its full width and the time gives way: with 200 pixels between the
  // paddings, a count of 20 and a gap of 6, the time is cut to 174.
  const double whenRoom = right - left - (stepsWidth > 0 ? stepsWidth + KanbanStyle::kDotGap : 0);
  const QString when =
      QFontMetricsF(figures.font()).elidedText(card.when, Qt::ElideRight, whenRoom);
  figures.draw(painter, QPointF(left, baseline), when);
  if (!card.steps.isEmpty()) figures.draw(painter, QPointF(right - stepsWidth, baseline), card.steps);

  const double border = look.selected ? KanbanStyle::kSelectedBorderWidth : KanbanStyle::kBorderWidth;
  // Half the pen's width inwards, so the thicker border of a selected card also stays within rect.
  const double half = border / 2;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgba(look.selected ? colors.accent : colors.hairline), border));
  painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), KanbanStyle::kCardRadius - half,
                          KanbanStyle::kCardRadius - half);
  painter.restore();
}

}  // namespace nolvex
