/*
 * Shows the column labels and turns mouse input into sort requests. Painting, hovering and tapping
 * all take their geometry from columns_ at the current width, so they agree on where a column
 * lies. The widget does not change its own sort: a tap only reports the column's key through the
 * callback, and the arrow moves once setColumns() brings the new sort.
 */
#include "widgets/table/TableHeaderRow.h"

#include <QMouseEvent>
#include <QPainter>

#include "theme/ColorMath.h"
#include "widgets/common/LiftedText.h"
#include "widgets/table/TableFonts.h"

namespace nolvex {

namespace {

constexpr double kCellPadding = 8;

}  // namespace

// Until setColumns() is called, the row shows the fixed columns and the tags column without custom
// fields.
TableHeaderRow::TableHeaderRow(SortTapped onSortTapped, QWidget* parent)
    : QWidget(parent),
      onSortTapped_(std::move(onSortTapped)),
      columns_(QStringList()),
      colors_(TarpinColors::darkDefault()) {
  setObjectName(QStringLiteral("TableHeader"));
  // Without tracking, move events arrive only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
  setFixedHeight(kHeight);
}

void TableHeaderRow::setColumns(const TableColumns& columns, const TableSort& sort) {
  columns_ = columns;
  sort_ = sort;
  update();
}

void TableHeaderRow::setColors(const TarpinColors& colors) {
  colors_ = colors;
  update();
}

QStringList TableHeaderRow::texts() const {
  QStringList all;
  for (const TableColumn& column : columns_.columns()) all.append(headerText(column, sort_));
  return all;
}

std::optional<QPoint> TableHeaderRow::centreOf(int column) const {
  const auto spans = columns_.spans(width());
  if (column < 0 || column >= static_cast<int>(spans.size())) return std::nullopt;
  const TableColumnSpan& span = spans[column];
  return QPoint(static_cast<int>(span.x + span.width / 2), height() / 2);
}

// None in the side margins and over a column without a sort key, so hover, cursor and taps all
// pass over the tags column.
std::optional<int> TableHeaderRow::sortableColumnAt(QPointF point) const {
  const auto column = columns_.columnAt(point.x(), width());
  if (!column || !columns_.columns()[*column].sortKey) return std::nullopt;
  return column;
}

void TableHeaderRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(liftedFont(TableFonts::header()));
  const auto spans = columns_.spans(width());
  for (size_t i = 0; i < spans.size(); ++i) {
    const TableColumn& column = columns_.columns()[i];
    // The key is tested first because the tags column has none. The sorted colour wins over the
    // hover colour.
    const bool sorted = column.sortKey && *column.sortKey == sort_.column;
    const bool hovered = hovered_ == static_cast<int>(i);
    const QColor ink = sorted    ? QColor::fromRgba(colors_.accent)
                       : hovered ? QColor::fromRgba(colors_.textSecondary)
                                 : QColor::fromRgba(colors_.textMuted);
    painter.setPen(ink);
    const QRectF box(spans[i].x + kCellPadding, 0, spans[i].width - 2 * kCellPadding, height());
    const QString text = painter.fontMetrics().elidedText(headerText(column, sort_), Qt::ElideRight,
                                                          int(box.width()));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
  }
}

void TableHeaderRow::mouseMoveEvent(QMouseEvent* event) {
  const auto column = sortableColumnAt(event->position());
  setCursor(column ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Repaints only when the pointer enters another column, not on every move.
  if (column == hovered_) return;
  hovered_ = column;
  update();
}

void TableHeaderRow::leaveEvent(QEvent*) {
  hovered_.reset();
  update();
}

void TableHeaderRow::mousePressEvent(QMouseEvent* event) {
  taps_.press(*event, sortableColumnAt(event->position()));
}

void TableHeaderRow::mouseReleaseEvent(QMouseEvent* event) {
  // Press and release are both looked up with sortableColumnAt(), so a column without a key is
  // never offered to the tracker and the key can be dereferenced below.
  const auto column = taps_.release(*event, sortableColumnAt(event->position()));
  if (column) onSortTapped_(*columns_.columns()[*column].sortKey);
}

}  // namespace nolvex
