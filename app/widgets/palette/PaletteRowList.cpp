/*
 * Ties the model, the delegate and a scroll animation together behind one highlight. The stored
 * highlight may lie outside the rows; highlight() clamps it on reading, and the delegate is given
 * the clamped value. Keys come in through move(), which also scrolls, while the pointer only sets
 * the highlight, so the list does not slide away under it.
 */
#include "widgets/palette/PaletteRowList.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "widgets/palette/PaletteMetrics.h"
#include "widgets/palette/PaletteRowDelegate.h"
#include "widgets/palette/PaletteRowModel.h"

namespace nolvex {

PaletteRowList::PaletteRowList(const TarpinColors& colors, PaletteRowLook look, QWidget* parent)
    : QListView(parent), model_(new PaletteRowModel(this)), look_(look) {
  setObjectName(QStringLiteral("PaletteRowList"));
  delegate_ = new PaletteRowDelegate(*model_, colors, look, this);
  setModel(model_);
  setItemDelegate(delegate_);
  setUniformItemSizes(true);
  setFrameShape(QFrame::NoFrame);
  // Without tracking, move events would arrive only while a button is held.
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  // The list takes no keyboard focus, so whoever holds it must pass the arrow keys on through
  // move().
  setFocusPolicy(Qt::NoFocus);
  // Per-pixel mode makes the scroll bar count in pixels, which scrollToHighlight() relies on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  viewport()->setAutoFillBackground(false);
  scroll_.setDuration(PaletteMetrics::kScrollMs);
  scroll_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&scroll_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { verticalScrollBar()->setValue(value.toInt()); });
}

void PaletteRowList::setRows(std::vector<PaletteRow> rows) {
  model_->setRows(std::move(rows));
  setHighlight(0);
}

const std::vector<PaletteRow>& PaletteRowList::rows() const {
  return model_->rows();
}

int PaletteRowList::count() const {
  return model_->rowCount();
}

int PaletteRowList::highlight() const {
  // The empty case has to leave first: std::clamp is undefined when its upper bound, here -1, is
  // below the lower.
  return count() == 0 ? 0 : std::clamp(highlight_, 0, count() - 1);
}

void PaletteRowList::setHighlight(int row) {
  highlight_ = row;
  delegate_->setHighlight(highlight());
  viewport()->update();
}

void PaletteRowList::move(int step) {
  if (count() == 0) return;
  setHighlight(std::clamp(highlight() + step, 0, count() - 1));
  scrollToHighlight();
}

void PaletteRowList::scrollToHighlight() {
  QScrollBar* bar = verticalScrollBar();
  // Row 10 at 46 pixels asks for 460; if the bar ends at 300, the target is 300.
  const int target = std::clamp(highlight() * look_.height, 0, bar->maximum());
  // A running scroll is stopped and the new one starts from the bar's present place, so quick key
  // presses do not make the list jump.
  scroll_.stop();
  scroll_.setStartValue(bar->value());
  scroll_.setEndValue(target);
  scroll_.start();
}

void PaletteRowList::mouseMoveEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && index.row() != highlight()) setHighlight(index.row());
  QListView::mouseMoveEvent(event);
}

void PaletteRowList::mouseReleaseEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  // The base handler still runs after this signal, so a slot must not delete the list on the spot.
  if (event->button() == Qt::LeftButton && index.isValid()) emit activatedRow(index.row());
  QListView::mouseReleaseEvent(event);
}

}  // namespace nolvex
