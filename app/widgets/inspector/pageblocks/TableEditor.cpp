/*
 * Lays a table block out as a grid of one-line fields and keeps those fields in step with the
 * block. Each edit takes the same path: copy the normalized cells, change the copy, report it as a
 * new block, then let sync() bring the grid in line with input(). sync() keeps the widgets that
 * still lie inside the shape, fixes the column widths and tells the canvas which shape to paint.
 * cells_ and holders_ run in parallel, so both have to grow and shrink together.
 */
#include "widgets/inspector/pageblocks/TableEditor.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "models/page/PageTable.h"
#include "theme/ColorMath.h"
#include "theme/TarpinColors.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/TableColumns.h"
#include "widgets/inspector/pageblocks/TableStyle.h"

namespace nolvex {

namespace TB = TableStyle;

namespace {

// More different texts than a table of 60 rows and 12 columns holds twice over.
constexpr qsizetype kTableMeasuredTexts = 1440;

// A removed widget may be the one answering the click: it leaves at once, goes after the event;
// its fields report nothing more.
void retireTableWidget(QGridLayout* grid, QWidget* widget) {
  // A cell's callback holds the row and column it was made for, so a late report from a removed
  // cell could write into a new cell that has since taken that place.
  for (BlockField* field : widget->findChildren<BlockField*>()) field->forget();
  grid->removeWidget(widget);
  retireWidget(widget);
}

// The padding lies inside the holder, and the column width is fixed on the holder too. The two
// side paddings of 11 make 22, equal to kTableCellTextRoom, so the two constants have to change
// together.
QWidget* tableCellHolder(QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* line = new QHBoxLayout(holder);
  line->setContentsMargins(TB::kCellPadX, TB::kCellPadY, TB::kCellPadX, TB::kCellPadY);
  line->setSpacing(0);
  return holder;
}

// The scroller is as high as the grid, plus its bar while the grid is wider than the page.
class TableScroller final : public QScrollArea {
 public:
  explicit TableScroller(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The grid keeps its own width instead of being squeezed into the viewport, which is what lets
    // a wide table scroll sideways.
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
  }

  // Sizes the grid first, because the comparison needs its current width. A grid 500 wide in a
  // viewport 400 wide gets the bar's height added; a viewport still at width 0 adds none.
  void fit() {
    if (!widget()) return;
    widget()->adjustSize();
    const bool wider = widget()->width() > viewport()->width() && viewport()->width() > 0;
    const int bar = wider ? horizontalScrollBar()->sizeHint().height() : 0;
    setFixedHeight(widget()->height() + bar);
  }

  // The height is the one fit() fixed last, so the layout above sees the bar's room as well.
  QSize sizeHint() const override {
    const QSize inner = widget() ? widget()->sizeHint() : QSize();
    return QSize(inner.width(), height());
  }

 protected:
  // A new width can make the bar appear or vanish. Fixing the height here may cause another
  // resize, but the result depends on the widths and not on the height, so it settles.
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    fit();
  }
};

}  // namespace

TableGrid::TableGrid(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), grid_(new QGridLayout(this)) {
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setSpacing(0);
  // The canvas follows the size its cells ask for, so adding cells or widening a column resizes it
  // without further calls.
  grid_->setSizeConstraint(QLayout::SetFixedSize);
}

void TableGrid::paintEvent(QPaintEvent*) {
  if (rows_ == 0 || columns_ == 0) return;
  const TarpinColors& colors = blockColors(container_);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset of half a pixel keeps the outline, one unit wide, wholly inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(box, TB::kGridRadius, TB::kGridRadius);
  // Shades and inner lines are clipped to the rounded corners. The clip is lifted before the
  // outline is drawn, or it would cut off the outer half of that stroke.
  painter.save();
  painter.setClipPath(outline);
  const QColor shade = withAlphaF(colors.text, TB::kHeaderShade);
  const QRect header = grid_->cellRect(0, 0);
  // QRect::bottom() is the last row of pixels inside the rectangle: a header 30 high ends at 29,
  // and the added 1 closes the gap.
  painter.fillRect(QRectF(0, 0, width(), header.bottom() + 1), shade);
  // The totals row lies directly after the cells in the grid, so it counts as one more row for the
  // lines.
  const int shownRows = rows_ + (totals_ ? 1 : 0);
  if (totals_) {
    const QRect last = grid_->cellRect(shownRows - 1, 0);
    painter.fillRect(QRectF(0, last.top(), width(), height() - last.top()),
                     withAlphaF(colors.text, TB::kTotalsShade));
  }
  const QColor line = QColor::fromRgba(colors.border);
  // Counting starts at 1 because the outline already draws the outer edge. Each line straddles its
  // boundary: at y 30 it covers 29.5 to 30.5.
  for (int r = 1; r < shownRows; ++r) {
    const double y = grid_->cellRect(r, 0).top();
    painter.fillRect(QRectF(0, y - TB::kGridLine / 2, width(), TB::kGridLine), line);
  }
  for (int c = 1; c < columns_; ++c) {
    const double x = grid_->cellRect(0, c).left();
    painter.fillRect(QRectF(x - TB::kGridLine / 2, 0, TB::kGridLine, height()), line);
  }
  painter.restore();
  painter.setPen(QPen(line, TB::kGridLine));
  painter.drawPath(outline);
}

TableEditor::TableEditor(Container& container, BlockEditorInput input, QWidget* parent)
    : BlockEditor(container, std::move(input), parent),
      canvas_(new TableGrid(container)),
      scroll_(new TableScroller(this)),
      buttons_(new QWidget(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(TB::kTableButtonsGap);
  // The canvas was built without a parent; the scroll area takes ownership of it here.
  scroll_->setWidget(canvas_);
  // The grid paints its own shades over the block's background.
  canvas_->setAutoFillBackground(false);
  column->addWidget(scroll_);
  auto* row = new QHBoxLayout(buttons_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(TB::kTableButtonGap);
  addRow_ = new GhostButton(
      container, QStringLiteral("add"), QStringLiteral("Row"), /*compact=*/true,
      [this] { addRow(); }, buttons_);
  addColumn_ = new GhostButton(
      container, QStringLiteral("add"), QStringLiteral("Column"), /*compact=*/true,
      [this] { addColumn(); }, buttons_);
  row->addWidget(addRow_);
  row->addWidget(addColumn_);
  row->addStretch();
  column->addWidget(buttons_);
  // Runs last because sync() needs the canvas, the scroller and the button row in place.
  sync();
}

TableEditor::~TableEditor() {
  // The fields are child widgets, which the QWidget destructor deletes only after this body has
  // run, so they can still be reached here.
  flushCells();
}

BlockField* TableEditor::cell(int row, int column) const {
  if (row < 0 || row >= cells_.size() || column < 0 || column >= cells_.at(row).size()) {
    return nullptr;
  }
  return cells_.at(row).at(column);
}

QStringList TableEditor::totalsShown() const {
  QStringList texts;
  for (const TabularLabel* label : totals_) texts.append(label->text());
  return texts;
}

// The callback captures the cell's place by value. Only the header row gets a hint, counted from
// 1, so column 0 has "Col 1".
BlockFieldInput TableEditor::cellInput(const PageTable& cells, int row, int column) {
  BlockFieldInput field;
  field.text = cells.at(row).at(column);
  if (row == 0) field.hint = QStringLiteral("Col ") + QString::number(column + 1);
  field.style.size = kTableCellFontSize;
  field.style.weight = row == 0 ? QFont::Bold : QFont::Normal;
  field.onChanged = [this, row, column](const QString& text) { setCell(row, column, text); };
  return field;
}

// Brings widgets, totals and widths in line with the block, in that order: the shape first, then
// the texts, then the totals row, and the sizes once all holders exist. It runs after each edit
// and each new input, so it must cope with any change of shape, including none.
void TableEditor::sync() {
  const PageTable cells = input().block.normalizedCells();
  const int rows = int(cells.size());
  const int columns = rows == 0 ? 0 : int(cells.first().size());
  QGridLayout* grid = canvas_->grid();
  // Cells beyond the new shape go; those inside keep their field and its state.
  while (cells_.size() > rows) {
    for (QWidget* holder : holders_.takeLast()) retireTableWidget(grid, holder);
    cells_.removeLast();
  }
  // Columns go from the end, so the cells that stay keep the row and column their callbacks and
  // object names were given.
  for (int r = 0; r < cells_.size(); ++r) {
    while (cells_[r].size() > columns) {
      retireTableWidget(grid, holders_[r].takeLast());
      cells_[r].removeLast();
    }
  }
  // New rows start empty in both lists, and the loop below fills new rows and new columns alike.
  // Growing from 2 by 2 to 3 by 3 adds one cell to each old row and three to the new one.
  while (cells_.size() < rows) {
    cells_.append(QList<BlockField*>());
    holders_.append(QList<QWidget*>());
  }
  for (int r = 0; r < rows; ++r) {
    while (cells_[r].size() < columns) {
      const int c = int(cells_[r].size());
      QWidget* holder = tableCellHolder(canvas_);
      auto* field = new BlockField(container(), cellInput(cells, r, c), holder);
      field->setObjectName(input().block.id + QStringLiteral("-cell-") + QString::number(r) +
                           QLatin1Char('-') + QString::number(c));
      holder->layout()->addWidget(field);
      holder->layout()->setAlignment(field, Qt::AlignVCenter);
      grid->addWidget(holder, r, c);
      holder->show();
      holders_[r].append(holder);
      cells_[r].append(field);
    }
  }
  // Kept fields need this as much as new ones, since the block's texts may have changed while the
  // shape did not.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) cells_[r][c]->setInput(cellInput(cells, r, c));
  }

  // The totals row, shown only when asked for and when some column holds a number.
  const std::optional<QStringList> totals =
      input().block.totals ? tableTotalsRow(cells) : std::nullopt;
  // Without totals the target is 0, so the next loop retires whatever labels are left.
  const int totalColumns = totals ? columns : 0;
  while (totals_.size() > totalColumns) retireTableWidget(grid, totals_.takeLast()->parentWidget());
  for (int c = 0; c < totals_.size(); ++c) {
    // A new row count moves the totals down.
    QWidget* holder = totals_.at(c)->parentWidget();
    // The holder leaves its old position before it is placed again. Going from 3 rows to 4 moves
    // it from grid row 3, where the new cells now sit, to grid row 4.
    grid->removeWidget(holder);
    grid->addWidget(holder, rows, c);
  }
  while (totals_.size() < totalColumns) {
    const int c = int(totals_.size());
    QWidget* holder = tableCellHolder(canvas_);
    auto* label = new TabularLabel(holder);
    label->setLabelFont(blockFont(kTableCellFontSize, QFont::Bold));
    holder->layout()->addWidget(label);
    holder->layout()->setAlignment(label, Qt::AlignVCenter | Qt::AlignLeft);
    grid->addWidget(holder, rows, c);
    holder->show();
    totals_.append(label);
  }
  const QColor ink = QColor::fromRgba(blockColors(container()).text);
  for (int c = 0; c < totals_.size(); ++c) {
    totals_[c]->setColor(ink);
    totals_[c]->setText(totals->value(c));
  }

  // Each column exactly as wide as its widest text asks, measured anew on every change.
  const QFont font = QGuiApplication::font();
  // Widths hold for one font only, and texts that were since replaced stay in the cache, so it is
  // emptied on a font change or once it has outgrown the limit. The widths needed now are then
  // measured afresh.
  if (font != measuredFont_ || measured_.size() > kTableMeasuredTexts) {
    measured_.clear();
    measuredFont_ = font;
  }
  const TextWidth measure = tableCellTextWidth();
  widths_ = measureColumnWidths(cells, [this, &measure](const QString& text) {
    auto found = measured_.constFind(text);
    if (found != measured_.constEnd()) return *found;
    return *measured_.insert(text, measure(text));
  });
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) holders_[r][c]->setFixedWidth(int(widths_.at(c)));
  }
  for (int c = 0; c < totals_.size(); ++c) {
    totals_[c]->parentWidget()->setFixedWidth(int(widths_.at(c)));
  }
  // The canvas paints from these counts, so they have to match what the grid layout holds by now.
  canvas_->setShape(rows, columns, !totals_.isEmpty());
  scroll_->setVisible(columns > 0);
  // The buttons depend on rows and the scroller on columns: a table with rows but no columns hides
  // its grid yet still offers "Column".
  buttons_->setVisible(rows > 0);
  // Comes after the widths are fixed, because the height and the need for a bar follow from them.
  // The cast holds because the constructor always creates a TableScroller, a type known only in
  // this file.
  static_cast<TableScroller*>(scroll_)->fit();
  updateGeometry();
}

void TableEditor::flushCells() {
  for (const QList<BlockField*>& row : cells_) {
    for (BlockField* field : row) field->flushPending();
  }
}

void TableEditor::setCell(int row, int column, const QString& text) {
  PageTable cells = input().block.normalizedCells();
  // The bounds come from the block and not from the widgets: in a table of 3 rows and 2 columns,
  // row 3 or column 2 changes and reports nothing.
  if (row < 0 || row >= cells.size() || column < 0 || column >= cells.at(row).size()) return;
  cells[row][column] = text;
  report(input().block.copyWith({.cells = cells}));
  sync();
}

void TableEditor::addRow() {
  // Flushing has to come before the cells are copied, as the copy is taken from input() and then
  // reported as the whole table.
  flushCells();
  PageTable cells = input().block.normalizedCells();
  if (cells.isEmpty() || cells.first().isEmpty()) return;
  cells.append(QStringList(cells.first().size(), QString()));
  report(input().block.copyWith({.cells = cells}));
  sync();
}

void TableEditor::addColumn() {
  flushCells();
  PageTable cells = input().block.normalizedCells();
  if (cells.isEmpty()) return;
  // The header row grows too, so the table stays rectangular; a third column gets the header hint
  // "Col 3".
  for (QStringList& row : cells) row.append(QString());
  report(input().block.copyWith({.cells = cells}));
  sync();
}

void TableEditor::inputChanged() {
  sync();
}

}  // namespace nolvex
