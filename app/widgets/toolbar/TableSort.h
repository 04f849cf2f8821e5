#pragma once
// Sorting a table block's rows from the toolbar: the button and the popover that lists the
// columns, each with a smallest-first and a largest-first action. The popover stays open.

#include <QStringList>
#include <QWidget>
#include <functional>

namespace nolvex {

class Container;
class ToolIcon;

using SortRowsAction = std::function<void(int column, bool ascending)>;

class TableSortButton final : public QWidget {
  Q_OBJECT

 public:
  TableSortButton(Container& container, QStringList columns, SortRowsAction sortRows,
                  QWidget* parent = nullptr);

  ToolIcon* button() const { return button_; }
  // 34 for each column and 70 beside.
  static int popoverHeight(int columns);

 private:
  ToolIcon* button_;
};

class TableSortPopover final : public QWidget {
  Q_OBJECT

 public:
  TableSortPopover(Container& container, const QStringList& columns, SortRowsAction sortRows,
                   QWidget* parent = nullptr);
};

}  // namespace nolvex
