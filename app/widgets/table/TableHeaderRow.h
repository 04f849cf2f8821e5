#pragma once
// The header row of the task table: one upper-case label per column, the sorted one in the
// accent colour with its direction arrow; a tap sorts by that column.

#include <QWidget>
#include <functional>
#include <optional>

#include "state/shell/WorkspaceCells.h"
#include "theme/TarpinColors.h"
#include "widgets/common/TapTracker.h"
#include "widgets/table/TableColumns.h"

namespace nolvex {

class TableHeaderRow final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 38;

  using SortTapped = std::function<void(const QString& key)>;

  explicit TableHeaderRow(SortTapped onSortTapped, QWidget* parent = nullptr);

  void setColumns(const TableColumns& columns, const TableSort& sort);
  void setColors(const TarpinColors& colors);

  // The text each column shows, in column order.
  QStringList texts() const;
  // The centre of the column's header, none for an unknown column.
  std::optional<QPoint> centreOf(int column) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::optional<int> sortableColumnAt(QPointF point) const;

  SortTapped onSortTapped_;
  TableColumns columns_;
  TableSort sort_;
  TarpinColors colors_;
  std::optional<int> hovered_;
  TapTracker<int> taps_;
};

}  // namespace nolvex
