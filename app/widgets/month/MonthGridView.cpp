/*
 * Paints one month as day cells and turns pointer positions back into days. setMonth stores what
 * the owner decided and asks for a repaint; painting, hovering and tapping then all go through
 * layout for the cell rectangles and through MonthGrid for the dates. Mouse moves keep the hovered
 * day, which paintEvent uses to strengthen that cell's fill. A press and its release are handed to
 * the tap tracker with the day under each, and a day it answers goes to the owner's callback.
 */
#include "widgets/month/MonthGridView.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "theme/AppTheme.h"
#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/month/MonthDayCounts.h"

namespace nolvex {

namespace {

constexpr double kCellInset = 3;
constexpr double kCellRadius = 10;
constexpr double kPadding = 9;
constexpr double kNumberSize = 15;
constexpr double kCountSize = 12;
constexpr double kDotSize = 6;
constexpr double kDotGap = 5;
constexpr double kFadeWidth = 14;

QFont sizedFont(double size, int weight, const std::optional<QString>& family) {
  QFont font;
  if (family) font.setFamily(*family);
  // The scaled size is cut to whole pixels: 15 at a text scale of 1.25 is 18.75 and becomes 18.
  setLiftedPixelSize(font, static_cast<int>(size));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// One line of text that fades out toward the right edge when it does not fit.
void drawFadingText(QPainter& painter, const QRectF& box, const QString& text, const QColor& ink) {
  const double textWidth = QFontMetricsF(painter.font()).horizontalAdvance(text);
  if (textWidth <= box.width()) {
    painter.setPen(ink);
  } else {
    // The gradient lies in the same coordinates as the box and covers only its last kFadeWidth
    // pixels; text left of it keeps the full ink.
    QLinearGradient fade(box.right() - kFadeWidth, 0, box.right(), 0);
    fade.setColorAt(0, ink);
    // The same ink with zero alpha, so only the opacity changes along the fade and no other colour
    // mixes in.
    QColor clear = ink;
    clear.setAlpha(0);
    fade.setColorAt(1, clear);
    painter.setPen(QPen(QBrush(fade), 1));
  }
  painter.save();
  // The text is drawn whole, not shortened, so the clip is what ends it at the box. The save and
  // restore around it keep the clip from affecting later drawing.
  painter.setClipRect(box);
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  painter.restore();
}

}  // namespace

MonthGridView::MonthGridView(DayTapped onDayTapped, QWidget* parent)
    : QWidget(parent), onDayTapped_(std::move(onDayTapped)), colors_(TarpinColors::darkDefault()) {
  setObjectName(QStringLiteral("MonthGrid"));
  // Without tracking, Qt sends move events only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void MonthGridView::setMonth(const MonthGrid& grid, QHash<QDate, DayDensity> counts,
                             const QDate& today, double textScale, const TarpinColors& colors) {
  grid_ = grid;
  counts_ = std::move(counts);
  today_ = today;
  textScale_ = textScale;
  colors_ = colors;
  update();
}

void MonthGridView::setColors(const TarpinColors& colors) {
  colors_ = colors;
  update();
}

// Worked out afresh on each call from the current width, row count and text scale, so painting and
// hit testing agree after a resize with nothing to invalidate.
MonthLayout MonthGridView::layout() const {
  return MonthLayout(width(), grid_.rowCount(), textScale_);
}

// The reverse of MonthGrid::dayAt: with 2 leading blanks, the 5th lies in cell 2 + 5 - 1 = 6, the
// last of the first row.
std::optional<QPoint> MonthGridView::centreOf(const QDate& day) const {
  if (day.year() != grid_.month.year() || day.month() != grid_.month.month()) return std::nullopt;
  return layout().cellRect(grid_.leadingBlanks + day.day() - 1).center().toPoint();
}

// Answers none both for a point outside the cells and for a blank cell before day 1 or after the
// last day.
std::optional<QDate> MonthGridView::dayUnder(QPointF point) const {
  const auto cell = layout().cellAt(point);
  if (!cell) return std::nullopt;
  return grid_.dayAt(*cell);
}

void MonthGridView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const MonthLayout cells = layout();
  // Only the cells in the dirty region are drawn, so a long scroll costs what is on screen.
  for (int i = 0; i < grid_.cellCount(); ++i) {
    const QRectF slot = cells.cellRect(i);
    if (!slot.intersects(event->rect())) continue;
    if (const auto day = grid_.dayAt(i)) paintDay(painter, slot, *day, hovered_ == day);
  }
}

void MonthGridView::paintDay(QPainter& painter, const QRectF& slot, const QDate& day,
                             bool hovered) const {
  const QRectF box = slot.adjusted(kCellInset, kCellInset, -kCellInset, -kCellInset);
  const bool isToday = day == today_;
  QPainterPath shape;
  // The half-pixel inset puts the one-pixel outline on pixel centres, so its straight edges stay
  // sharp under antialiasing.
  shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kCellRadius, kCellRadius);
  const QColor fill = isToday ? withAlphaF(colors_.accent, hovered ? 0.2 : 0.14)
                              : withAlphaF(colors_.raised, hovered ? 0.75 : 0.4);
  const QColor outline =
      isToday ? withAlphaF(colors_.accent, 0.55) : QColor::fromRgba(colors_.border);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);

  const auto& family = AppTheme::bodyFamily();
  const QRectF inner = box.adjusted(kPadding, kPadding - 2, -kPadding, -kPadding);
  const QFont number =
      sizedFont(kNumberSize * textScale_, isToday ? QFont::ExtraBold : QFont::DemiBold, family);
  painter.setFont(number);
  painter.setPen(QColor::fromRgba(isToday ? colors_.accent : colors_.text));
  const double numberHeight = QFontMetricsF(number).height();
  painter.drawText(QRectF(inner.left(), inner.top(), inner.width(), numberHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, QString::number(day.day()));

  const auto found = counts_.constFind(day);
  // A day without counted tasks shows its number alone.
  if (found == counts_.constEnd() || found->total <= 0) return;
  const QFont count = sizedFont(kCountSize * textScale_, QFont::Medium, family);
  painter.setFont(count);
  const double lineHeight = QFontMetricsF(count).height();
  const double lineTop = inner.top() + numberHeight + 4;
  // When large text leaves no room for the count line, it is left out whole, so that it does not
  // run over the cell's lower edge.
  if (lineTop + lineHeight > box.bottom()) return;
  const double dotTop = lineTop + (lineHeight - kDotSize) / 2;
  painter.setPen(Qt::NoPen);
  // Maps the intensity to an opacity from 0.4 upward: 0 gives 0.4, 0.5 gives 0.7 and 1 gives full
  // colour, so even the lightest day keeps a visible dot.
  painter.setBrush(withAlphaF(colors_.accent2, found->intensity() * 0.6 + 0.4));
  painter.drawEllipse(QRectF(inner.left(), dotTop, kDotSize, kDotSize));
  const double textLeft = inner.left() + kDotSize + kDotGap;
  drawFadingText(painter, QRectF(textLeft, lineTop, inner.right() - textLeft, lineHeight),
                 dayCountText(*found), QColor::fromRgba(colors_.textMuted));
}

void MonthGridView::mouseMoveEvent(QMouseEvent* event) {
  const auto day = dayUnder(event->position());
  setCursor(day ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Moves within one cell stop here, so a repaint is asked for only when the hovered day changes,
  // including to or from none.
  if (day == hovered_) return;
  hovered_ = day;
  update();
}

void MonthGridView::leaveEvent(QEvent*) {
  if (!hovered_) return;
  hovered_.reset();
  update();
}

void MonthGridView::mousePressEvent(QMouseEvent* event) {
  taps_.press(*event, dayUnder(event->position()));
}

void MonthGridView::mouseReleaseEvent(QMouseEvent* event) {
  if (const auto day = taps_.release(*event, dayUnder(event->position()))) onDayTapped_(*day);
}

}  // namespace nolvex
