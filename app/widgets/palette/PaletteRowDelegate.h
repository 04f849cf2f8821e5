#pragma once
// Paints the rows of a quick sheet: lead, label over hint, trailing text, and the highlight.

#include <QStyledItemDelegate>

#include "theme/TarpinColors.h"
#include "widgets/palette/PaletteRow.h"

namespace nolvex {

class PaletteRowModel;

class PaletteRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  PaletteRowDelegate(const PaletteRowModel& model, const TarpinColors& colors, PaletteRowLook look,
                     QObject* parent);

  void setHighlight(int row) { highlight_ = row; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  void paintLead(QPainter& painter, const QRectF& box, const PaletteRow& row, bool lit) const;

  const PaletteRowModel& model_;
  TarpinColors colors_;
  PaletteRowLook look_;
  int highlight_ = 0;
};

}  // namespace nolvex
