#pragma once
// The list model behind a quick sheet's rows: a plain vector of PaletteRow.

#include <QAbstractListModel>
#include <vector>

#include "widgets/palette/PaletteRow.h"

namespace nolvex {

class PaletteRowModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  void setRows(std::vector<PaletteRow> rows);
  const std::vector<PaletteRow>& rows() const { return rows_; }
  const PaletteRow& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<PaletteRow> rows_;
};

}  // namespace nolvex
