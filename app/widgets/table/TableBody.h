#pragma once
// The rows of the task table, painted: only the rows in view are drawn; a tap hands the row's
// task to the owner.

#include <QDateTime>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "data/tables/TaskBlocks.h"
#include "models/task/PropertySchema.h"
#include "theme/TarpinColors.h"
#include "widgets/common/TapTracker.h"
#include "widgets/table/TableColumns.h"

namespace nolvex {

class TableBody final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 40;

  using RowTapped = std::function<void(const TaskBlock& task)>;

  explicit TableBody(RowTapped onRowTapped, QWidget* parent = nullptr);

  // The rows in their final order; the widget keeps its width and takes their height.
  void setRows(std::vector<TaskBlock> rows, const TableColumns& columns, PropertySchema schema,
               QSet<QString> unsealedIds);
  void setNow(const QDateTime& now);
  void setColors(const TarpinColors& colors);

  const std::vector<TaskBlock>& rows() const { return rows_; }
  // The centre of row i, none past the last row.
  std::optional<QPoint> centreOfRow(int row) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::optional<int> rowAt(QPointF point) const;
  void setHovered(std::optional<int> row);

  RowTapped onRowTapped_;
  std::vector<TaskBlock> rows_;
  TableColumns columns_;
  PropertySchema schema_;
  QSet<QString> unsealedIds_;
  QDateTime now_;
  TarpinColors colors_;
  std::optional<int> hovered_;
  TapTracker<int> taps_;
};

}  // namespace nolvex
