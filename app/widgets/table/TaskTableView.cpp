/*
 * Connects the app's state to the header and the scrolling body. Input flows one way: a header tap
 * only writes the sort provider, and the listener on that provider then calls rebuild(), which
 * reads all inputs afresh and passes columns, rows and sort down together. Theme changes go
 * through applyColors() instead, and clock ticks only update the body's time. rebuild() ends in
 * relayout(), because the number of rows decides whether a scroll bar takes part of the width.
 */
#include "widgets/table/TaskTableView.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "data/TaskQueries.h"
#include "state/repository/NameCount.h"
#include "state/repository/TaskCells.h"
#include "state/shell/SealedTasks.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "state/timeline/ShowOnTimeline.h"
#include "state/timeline/TimelineClock.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "widgets/table/TableBody.h"
#include "widgets/table/TableFonts.h"
#include "widgets/table/TableHeaderRow.h"
#include "widgets/table/TableRows.h"

namespace nolvex {

namespace {

constexpr int kDividerHeight = 1;

// The field names in use, most used first; none while they load.
QStringList fieldNames(const AsyncValue<QList<NameCount>>& inUse) {
  QStringList names;
  // No value yet gives an empty list, so the table starts with its fixed columns and gains the
  // field columns on a later rebuild.
  if (const auto* counts = inUse.valueOrNull()) {
    for (const auto& entry : *counts) names.append(entry.name);
  }
  return names;
}

}  // namespace

TaskTableView::TaskTableView(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      header_(new TableHeaderRow(
          [this](const QString& key) {
            // Does not touch the header here: its arrow changes when the sort listener runs
            // rebuild().
            container_.set(tableSortProvider,
                           sortAfterTap(container_.read(tableSortProvider), key));
          },
          this)),
      scroll_(new QScrollArea(this)),
      body_(new TableBody([this](const TaskBlock& task) { openRow(task); })),
      empty_(new QLabel(QStringLiteral("Nothing to show yet"), this)) {
  setObjectName(QStringLiteral("TaskTableView"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // relayout() sets the body's width itself, so the scroll area must not resize it.
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setAutoFillBackground(false);
  // The body was created without a parent; the scroll area takes ownership of it here.
  scroll_->setWidget(body_);
  empty_->setObjectName(QStringLiteral("TableEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setTextFormat(Qt::PlainText);
  empty_->setFont(TableFonts::cell());

  container_.listen(personalBlocksProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(propertyNamesInUseProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(propertySchemaProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(tableSortProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(unsealedForSessionProvider, this, [this](const auto&) { rebuild(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { applyColors(); });
  // Each second, so a due date turns red the moment it passes.
  container_.listen(timelineClockProvider, this, [this](const AsyncValue<QDateTime>& now) {
    if (now.hasValue()) body_->setNow(now.value());
  });
  applyColors();
  rebuild();
}

bool TaskTableView::isEmptyShown() const {
  // Asks for the hidden flag, not isVisible(), which would also be false while the table itself is
  // not on screen.
  return !empty_->isHidden();
}

void TaskTableView::rebuild() {
  const auto& tasks = container_.read(personalBlocksProvider);
  const auto& schema = container_.read(propertySchemaProvider);
  const TableSort sort = container_.read(tableSortProvider);
  const QSet<QString> unsealed = container_.read(unsealedForSessionProvider);
  const auto& ticking = container_.read(timelineClockProvider);
  // Before the first tick the clock is read directly, so seals and due dates are judged by a real
  // time from the first build on.
  const QDateTime now =
      ticking.hasValue() ? ticking.value() : container_.read(clockProvider)->now();
  const TableColumns columns(fieldNames(container_.read(propertyNamesInUseProvider)));
  header_->setColumns(columns, sort);
  body_->setNow(now);
  // While the tasks load or have no value, an empty list stands in, which brings up the empty
  // label. The one now decides both the seals here and the body's time above.
  body_->setRows(tableRows(tasks.hasValue() ? tasks.value() : SharedTaskList(), sort, now, unsealed),
                 columns,
                 schema, unsealed);
  // Label and scroll area share the same place, so exactly one of them is shown.
  empty_->setVisible(body_->rows().empty());
  scroll_->setVisible(!body_->rows().empty());
  // Comes after setRows(), since the layout depends on the body's height.
  relayout();
}

// Needs only the id, the unscheduled flag and the start, which a sealed task's face keeps, so such
// a row opens like the others.
void TaskTableView::openRow(const TaskBlock& task) {
  container_.read(selectionProvider).selectOnly(task.id);
  // The task is already selected at this point; without a schedule there is no time to go to.
  if (task.unscheduled) return;
  showOnTimeline(container_, instantFrom(task.start));
}

void TaskTableView::applyColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  header_->setColors(colors);
  body_->setColors(colors);
  QPalette palette = empty_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textMuted));
  empty_->setPalette(palette);
  scroll_->verticalScrollBar()->setStyleSheet(AppTheme::styleSheet(colors));
  // The background and divider are drawn by paintEvent() from the theme, so this widget needs a
  // repaint of its own.
  update();
}

void TaskTableView::relayout() {
  // The top is 38 + 1 = 39, so a view 500 high leaves 461 for the rows. A body of 600 then
  // overflows, and with a scroll bar 12 wide, a view of 800 gives header and body 788.
  const int top = TableHeaderRow::kHeight + kDividerHeight;
  // A view shorter than the header gives height 0 instead of a negative one.
  scroll_->setGeometry(0, top, width(), std::max(0, height() - top));
  const bool overflows = body_->height() > scroll_->height();
  // The header keeps the body's columns when a scroll bar narrows the rows.
  const int rowWidth =
      overflows ? width() - scroll_->verticalScrollBar()->sizeHint().width() : width();
  header_->setGeometry(0, 0, rowWidth, TableHeaderRow::kHeight);
  body_->resize(rowWidth, body_->height());
  empty_->setGeometry(0, top, width(), std::max(0, height() - top));
}

void TaskTableView::paintEvent(QPaintEvent*) {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(colors.surface));
  // Fills the one-pixel gap that relayout() leaves between the header and the scroll area.
  painter.fillRect(QRect(0, TableHeaderRow::kHeight, width(), kDividerHeight),
                   QColor::fromRgba(colors.hairline));
}

void TaskTableView::resizeEvent(QResizeEvent*) {
  relayout();
}

}  // namespace nolvex
