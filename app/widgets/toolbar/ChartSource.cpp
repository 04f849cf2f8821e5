/*
 * Lets a chart block switch between the page's tables and its own numbers. A tap on the link icon
 * builds a fresh popover from the tables and source id the button was made with. In the popover
 * every choice takes one path: the new id is stored, the rows are marked again, then the id goes
 * to the caller's callback. The list of rows runs parallel to the list of tables, so the two must
 * keep the same length and order.
 */
#include "widgets/toolbar/ChartSource.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/PopoverAction.h"
#include "widgets/toolbar/PopoverChoiceRow.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

QString chartRadioIcon(bool chosen) {
  return chosen ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked");
}

}  // namespace

// An id that none of the tables has counts as unlinked, just like an empty one.
bool chartIsLinked(const std::vector<PageTableRef>& tables, const QString& sourceId) {
  return !sourceId.isEmpty() && std::any_of(tables.begin(), tables.end(), [&](const PageTableRef& t) {
           return t.id == sourceId;
         });
}

ChartSourceButton::ChartSourceButton(Container& container, std::vector<PageTableRef> tables,
                                     QString sourceId, std::function<void(const QString&)> setSource,
                                     QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ChartSourceButton"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  // This and the height are worked out before the tap handler takes the tables by move; afterwards
  // the list could no longer be counted on.
  const bool linked = chartIsLinked(tables, sourceId);
  Container* c = &container;
  const int height = popoverHeight(static_cast<int>(tables.size()));
  button_ = new ToolIcon(
      container,
      {.icon = linked ? QStringLiteral("link") : QStringLiteral("link_off"),
       .tooltip = linked ? QString::fromUtf8("Reading from a table — tap to change")
                         : QStringLiteral("Take the numbers from a table instead"),
       .onTap =
           [this, c, height, tables = std::move(tables), sourceId = std::move(sourceId),
            setSource = std::move(setSource)] {
             showAbovePopover(*c, button_, new ChartSourcePopover(*c, tables, sourceId, setSource),
                              height);
           },
       .active = linked},
      this);
  line->addWidget(button_);
}

// Three tables give 34 * 3 + 60 = 162.
int ChartSourceButton::popoverHeight(int tables) {
  return ToolbarStyle::kSortRowHeight * tables + ToolbarStyle::kChartPopoverBase;
}

ChartSourcePopover::ChartSourcePopover(Container& container, std::vector<PageTableRef> tables,
                                       QString sourceId,
                                       std::function<void(const QString&)> setSource,
                                       QWidget* parent)
    : QWidget(parent),
      tables_(std::move(tables)),
      setSource_(std::move(setSource)),
      id_(std::move(sourceId)) {
  setObjectName(QStringLiteral("ChartSourcePopover"));
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kChoicePopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(0);
  column->addWidget(popoverCaption(container, QStringLiteral("NUMBERS FROM"), this));
  // Walks the member, since the parameter has been moved from. Rows start unmarked, each with its
  // own copy of its table's id; refresh() at the end sets the real marks.
  for (const PageTableRef& table : tables_) {
    auto* row = new PopoverChoiceRow(container, chartRadioIcon(false), table.name, false,
                                     [this, id = table.id] { set(id); }, this);
    rows_.push_back(row);
    column->addWidget(row);
  }
  column->addSpacing(ToolbarStyle::kWheelGapBelow);
  column->addWidget(popoverRule(container, this));
  column->addSpacing(ToolbarStyle::kWheelGapBelow);
  own_ = new PopoverAction(container, QStringLiteral("Its own numbers"), {}, this);
  column->addWidget(own_);
  setFixedWidth(ToolbarStyle::kChoicePopoverWidth);
  refresh();
}

void ChartSourcePopover::set(const QString& id) {
  id_ = id;
  refresh();
  // Comes last, so chosenId() and the marks already show the new source when the callback runs.
  if (setSource_) setSource_(id);
}

// With tables a and b and the id x, no row is marked, yet the entry for the chart's own numbers
// keeps its action, because only an empty id takes it away.
void ChartSourcePopover::refresh() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool chosen = tables_[i].id == id_;
    rows_[i]->setChosen(chosen, chartRadioIcon(chosen));
  }
  own_->setAction(id_.isEmpty() ? std::function<void()>()
                                : std::function<void()>([this] { set(QString()); }));
}

}  // namespace nolvex
