/*
 * Holds the rows and hands out their labels as display and accessible text; the delegate reads the
 * other fields through row().
 */
#include "widgets/palette/PaletteRowModel.h"

namespace nolvex {

void PaletteRowModel::setRows(std::vector<PaletteRow> rows) {
  // Changing the rows inside the reset makes attached views drop their old indexes and layout.
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

int PaletteRowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PaletteRowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row(index.row()).label;
  return {};
}

}  // namespace nolvex
