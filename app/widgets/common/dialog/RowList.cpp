/*
 * Shows either a scrolling column of rows or the text for an empty list. A refill runs clear, then
 * add for each row, then finish, and only finish switches which of the two is visible. The
 * column's last item is a stretch, which the counts and insert positions here allow for.
 */
#include "widgets/common/dialog/RowList.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/common/RetireWidget.h"
#include "widgets/common/dialog/DialogParts.h"

namespace nolvex {

RowList::RowList(const QString& emptyText, QRgb textColor, int emptySideMargin, QRgb hairline,
                 QWidget* parent)
    : QWidget(parent), hairline_(hairline) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  emptyText_ = emptyListText(emptyText, textColor, emptySideMargin, this);
  layout->addWidget(emptyText_, 1);

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("RowListBody"));
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // Keeps a few rows at the top instead of spreading them over the height.
  column_->addStretch(1);
  scroll_->setWidget(body);
  // Must follow setWidget, which turns the body's background filling on.
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->widget()->setAutoFillBackground(false);
  layout->addWidget(scroll_, 1);
  finish();
}

void RowList::clear() {
  // Stops at the stretch. Deleting a layout item leaves its widget alive, so the widget, row or
  // divider, is retired separately.
  while (column_->count() > 1) {
    QLayoutItem* item = column_->takeAt(0);
    retireWidget(item->widget());
    delete item;
  }
}

void RowList::add(QWidget* row) {
  // A count of 1 is the stretch alone, so the first row gets no divider. For the second row the
  // count is 2: the divider goes in at 1, then the row at 2, still before the stretch.
  if (column_->count() > 1) {
    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background: %1; border: none;").arg(cssColor(hairline_)));
    column_->insertWidget(column_->count() - 1, divider);
  }
  column_->insertWidget(column_->count() - 1, row);
}

void RowList::finish() {
  const bool empty = column_->count() <= 1;
  emptyText_->setVisible(empty);
  scroll_->setVisible(!empty);
}

bool RowList::showsEmptyText() const {
  // Asks for the hidden flag because isVisible would be false for both parts until the window is
  // shown.
  return !emptyText_->isHidden();
}

}  // namespace nolvex
