#pragma once
// Paints the rows of a kanban column's list: the column heading, when it scrolls with the cards,
// and the cards.

#include <QStyledItemDelegate>

#include "theme/TarpinColors.h"

namespace nolvex {

class KanbanCardDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Cards stand this far from the left edge of the list.
  explicit KanbanCardDelegate(double cardInset, QObject* parent = nullptr);

  void setColors(const TarpinColors& colors) { colors_ = colors; }
  // The card of a row, in the list's viewport coordinates, given the row's rectangle.
  QRectF cardRect(const QRect& rowRect, double cardHeight) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  double cardInset_;
  TarpinColors colors_;
};

}  // namespace nolvex
