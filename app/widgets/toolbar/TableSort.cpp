/*
 * Builds a sort button and, on each tap, a new popover with one row per column name and two arrow
 * buttons in it. A tap on an arrow calls the sort callback with the column's index in the list and
 * the direction; nothing here sorts or keeps the order. The tap handler holds its own copy of the
 * column names and the callback, so a changed set of columns needs a new TableSortButton.
 */
#include "widgets/toolbar/TableSort.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "core/cells/Container.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

TableSortButton::TableSortButton(Container& container, QStringList columns,
                                 SortRowsAction sortRows, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TableSortButton"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  // The handler outlives this constructor, so it keeps a pointer to the container, which must
  // outlive the button.
  Container* c = &container;
  button_ = new ToolIcon(
      container,
      {.icon = QStringLiteral("swap_vert"),
       .tooltip = QStringLiteral("Sort the rows"),
       .onTap =
           [this, c, columns = std::move(columns), sortRows = std::move(sortRows)] {
             showAbovePopover(*c, button_, new TableSortPopover(*c, columns, sortRows),
                              popoverHeight(static_cast<int>(columns.size())));
           }},
      this);
  line->addWidget(button_);
}

// Has to agree with the rows the popover lays out, which are fixed at kSortRowHeight each: three
// columns take 34 * 3 + 70 = 172.
int TableSortButton::popoverHeight(int columns) {
  return ToolbarStyle::kSortRowHeight * columns + ToolbarStyle::kSortPopoverBase;
}

TableSortPopover::TableSortPopover(Container& container, const QStringList& columns,
                                   SortRowsAction sortRows, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TableSortPopover"));
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kChoicePopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(0);
  column->addWidget(popoverCaption(container, QStringLiteral("SORT BY"), this));
  // One callable serves both arrows of every row; the shared pointer keeps it alive as long as a
  // handler holds it.
  auto shared = std::make_shared<SortRowsAction>(std::move(sortRows));
  for (int i = 0; i < columns.size(); ++i) {
    auto* row = new QWidget(this);
    row->setFixedHeight(ToolbarStyle::kSortRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(ToolbarStyle::kClusterGap);
    auto* name = new QLabel(row);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("TableSortColumnName"));
    QFont f = name->font();
    f.setPixelSize(ToolbarStyle::kPopoverBodyPx);
    name->setFont(f);
    QPalette p = name->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(colors.text));
    name->setPalette(p);
    // The cut is measured with f, the font just set on the label; the tooltip keeps the full name.
    name->setText(QFontMetrics(f).elidedText(columns[i], Qt::ElideRight,
                                            ToolbarStyle::kSortNameMaxWidth));
    name->setToolTip(columns[i]);
    line->addWidget(name, 1);
    const auto sortBy = [shared, i](bool ascending) {
      return [shared, i, ascending] {
        // With an empty callback the arrows can still be tapped but do nothing.
        if (*shared) (*shared)(i, ascending);
      };
    };
    line->addWidget(new ToolIcon(container, {.icon = QStringLiteral("arrow_upward"),
                                             .tooltip = QStringLiteral("Smallest first"),
                                             .onTap = sortBy(true)}));
    line->addWidget(new ToolIcon(container, {.icon = QStringLiteral("arrow_downward"),
                                             .tooltip = QStringLiteral("Largest first"),
                                             .onTap = sortBy(false)}));
    column->addWidget(row);
  }
  setFixedWidth(ToolbarStyle::kChoicePopoverWidth);
}

}  // namespace nolvex
