/*
 * Draws and measures the rows of a kanban list by asking the model what each row holds, then
 * handing over to the painters for headings and cards. Painting and sizing both take the card from
 * the model's cardAt, so the height a row reserves and the card drawn in it come from one layout.
 * An index whose model is of another class paints nothing and gets an invalid size.
 */
#include "widgets/board/KanbanCardDelegate.h"

#include <QPainter>
#include <cmath>

#include "widgets/board/KanbanCardModel.h"
#include "widgets/board/KanbanStyle.h"

namespace nolvex {

namespace {

const KanbanCardModel* kanbanModelOf(const QModelIndex& index) {
  return qobject_cast<const KanbanCardModel*>(index.model());
}

}  // namespace

KanbanCardDelegate::KanbanCardDelegate(double cardInset, QObject* parent)
    : QStyledItemDelegate(parent), cardInset_(cardInset), colors_(TarpinColors::darkDefault()) {}

QRectF KanbanCardDelegate::cardRect(const QRect& rowRect, double cardHeight) const {
  return {rowRect.left() + cardInset_, static_cast<double>(rowRect.top()),
          static_cast<double>(KanbanStyle::kCardWidth), cardHeight};
}

void KanbanCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const KanbanCardModel* model = kanbanModelOf(index);
  if (!model) return;
  const int row = index.row();
  if (model->isHeadingRow(row)) {
    // With the column's inset of 7 and a cards margin of 8, the left edge moves out by 1, onto the
    // column's own edge, so the title starts where it does when the column paints it.
    paintKanbanColumnHeader(*painter, QRectF(option.rect).adjusted(cardInset_ - KanbanStyle::kCardsMarginX, 0, 0, 0),
                            model->heading(), colors_);
    return;
  }
  const KanbanCard& card = model->cardAt(row);
  paintKanbanCard(*painter, cardRect(option.rect, card.height), card, colors_,
                  {.selected = model->isSelected(row), .hovered = model->isHovered(row)});
}

QSize KanbanCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const KanbanCardModel* model = kanbanModelOf(index);
  if (!model) return {};
  const int width = option.rect.width();
  if (model->isHeadingRow(index.row())) {
    return {width, static_cast<int>(std::ceil(kanbanColumnHeaderHeight()))};
  }
  // The gap is part of the row: a card 61.2 high gets 62 + 6 = 68, and since it is drawn from the
  // row's top the spare pixels fall beneath it.
  return {width,
          static_cast<int>(std::ceil(model->cardAt(index.row()).height)) + KanbanStyle::kCardGap};
}

}  // namespace nolvex
