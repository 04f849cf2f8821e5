/*
 * Paints the table body as one widget with rows of a fixed height, so a row's place is plain
 * arithmetic on its index, used alike for painting, hit testing and centreOfRow. The setters store
 * their data and ask for a repaint, and mouse events find their row through rowAt. hovered_ holds
 * an index and not a task, so setRows must keep it inside the new list.
 */
#include "widgets/table/TableBody.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "widgets/table/TableRowPainter.h"
#include "widgets/table/TableRows.h"

namespace nolvex {

TableBody::TableBody(RowTapped onRowTapped, QWidget* parent)
    : QWidget(parent),
      onRowTapped_(std::move(onRowTapped)),
      columns_(QStringList()),
      colors_(TarpinColors::darkDefault()) {
  setObjectName(QStringLiteral("TableBody"));
  // Without this Qt sends move events only while a button is held, and the hover would not follow
  // the mouse.
  setMouseTracking(true);
}

void TableBody::setRows(std::vector<TaskBlock> rows, const TableColumns& columns,
                        PropertySchema schema, QSet<QString> unsealedIds) {
  rows_ = std::move(rows);
  columns_ = columns;
  schema_ = std::move(schema);
  unsealedIds_ = std::move(unsealedIds);
  if (hovered_ && *hovered_ >= static_cast<int>(rows_.size())) hovered_.reset();
  // The widget is as tall as the whole list: 25 rows make 1000.
  resize(width(), static_cast<int>(rows_.size()) * kRowHeight);
  update();
}

void TableBody::setNow(const QDateTime& now) {
  now_ = now;
  update();
}

void TableBody::setColors(const TarpinColors& colors) {
  colors_ = colors;
  update();
}

std::optional<QPoint> TableBody::centreOfRow(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
  return QPoint(width() / 2, row * kRowHeight + kRowHeight / 2);
}

std::optional<int> TableBody::rowAt(QPointF point) const {
  // A negative y must be refused before the cast and division, which truncate toward zero: -10
  // would land in row 0. Further down, y = 95 gives row 2.
  if (point.y() < 0 || point.x() < 0 || point.x() >= width()) return std::nullopt;
  const int row = static_cast<int>(point.y()) / kRowHeight;
  if (row >= static_cast<int>(rows_.size())) return std::nullopt;
  return row;
}

void TableBody::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto spans = columns_.spans(width());
  const int count = static_cast<int>(rows_.size());
  // Only the rows inside the dirty rectangle are drawn, however long the list.
  const int first = std::max(0, event->rect().top() / kRowHeight);
  // bottom() is still inside the rectangle, so a dirty area from y = 100 to 170 draws rows 2 to 4.
  // An empty list gives -1 and the loop does not run.
  const int last = std::min(count - 1, event->rect().bottom() / kRowHeight);
  for (int i = first; i <= last; ++i) {
    const TaskBlock& task = rows_[i];
    const TableRowLook look{task,
                            columns_,
                            spans,
                            schema_,
                            colors_,
                            now_,
                            hiddenBySeal(task, now_, unsealedIds_),
                            i % 2 == 1,
                            hovered_ == i};
    paintTableRow(painter, QRectF(0, i * kRowHeight, width(), kRowHeight), look);
  }
}

void TableBody::setHovered(std::optional<int> row) {
  // Moves within one row end here, without a repaint.
  if (row == hovered_) return;
  hovered_ = row;
  update();
}

void TableBody::mouseMoveEvent(QMouseEvent* event) {
  const auto row = rowAt(event->position());
  setCursor(row ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setHovered(row);
}

void TableBody::leaveEvent(QEvent*) {
  setHovered(std::nullopt);
}

void TableBody::mousePressEvent(QMouseEvent* event) {
  taps_.press(*event, rowAt(event->position()));
}

void TableBody::mouseReleaseEvent(QMouseEvent* event) {
  const auto row = taps_.release(*event, rowAt(event->position()));
  if (!row) return;
  // Copied, so the task stays valid if the handler replaces the rows while it runs.
  const TaskBlock task = rows_[*row];
  onRowTapped_(task);
}

}  // namespace nolvex
