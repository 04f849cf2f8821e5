#pragma once
// The editor of a table block: a grid of one-line cells with the header row bold and shaded,
// columns sized to their texts, an optional totals row, and the "Row" and "Column" buttons.

#include <QFont>
#include <QHash>
#include <QList>

#include "widgets/inspector/pageblocks/BlockEditor.h"

class QGridLayout;
class QScrollArea;

namespace nolvex {

class BlockField;
class GhostButton;
class TabularLabel;
struct BlockFieldInput;

// The grid's canvas: shades the header and totals rows and draws the lines and the outline
// around the cells that its layout places.
class TableGrid final : public QWidget {
  Q_OBJECT

 public:
  TableGrid(Container& container, QWidget* parent = nullptr);

  QGridLayout* grid() const { return grid_; }
  // Rows of cells under the header included, columns, and whether a totals row follows.
  void setShape(int rows, int columns, bool totals) {
    if (rows == rows_ && columns == columns_ && totals == totals_) return;
    rows_ = rows;
    columns_ = columns;
    totals_ = totals;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Container& container_;
  QGridLayout* grid_;
  int rows_ = 0;
  int columns_ = 0;
  bool totals_ = false;
};

class TableEditor final : public BlockEditor {
  Q_OBJECT

 public:
  TableEditor(Container& container, BlockEditorInput input, QWidget* parent = nullptr);
  // Saves what was typed while the editor is still whole.
  ~TableEditor() override;

  // The cell field at that row and column of the grid, or none.
  BlockField* cell(int row, int column) const;
  int shownRows() const { return int(cells_.size()); }
  int shownColumns() const { return cells_.isEmpty() ? 0 : int(cells_.first().size()); }
  // The fixed width of each column as drawn.
  const QList<double>& columnWidths() const { return widths_; }
  // The totals row's texts, empty when no totals row is shown.
  QStringList totalsShown() const;
  GhostButton* rowButton() const { return addRow_; }
  GhostButton* columnButton() const { return addColumn_; }
  QScrollArea* scroller() const { return scroll_; }

  // Sets one cell when it lies inside the grid and reports the table; nothing otherwise.
  void setCell(int row, int column, const QString& text);
  // Appends a row of empty cells as wide as the header; nothing without columns.
  void addRow();
  // Appends an empty cell to every row; nothing without rows.
  void addColumn();

 protected:
  void inputChanged() override;

 private:
  void sync();
  void flushCells();
  BlockFieldInput cellInput(const PageTable& cells, int row, int column);

  TableGrid* canvas_;
  QScrollArea* scroll_;
  QWidget* buttons_;
  GhostButton* addRow_;
  GhostButton* addColumn_;
  // By row, then column: the holder and its field.
  QList<QList<QWidget*>> holders_;
  QList<QList<BlockField*>> cells_;
  QList<TabularLabel*> totals_;
  QList<double> widths_;
  // Each cell text's measured width: the columns are measured on every rebuild, while the texts
  // seldom change between two.
  QHash<QString, double> measured_;
  // The default font the widths were measured in.
  QFont measuredFont_;
};

}  // namespace nolvex
