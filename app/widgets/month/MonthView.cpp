/*
 * Shows one month taken from shared state and keeps it in step with that state. The buttons do not
 * touch the widgets: they write the visible month to the container, and the listener on it runs
 * the rebuild. A rebuild subscribes to that month's tasks, hands the grid its data and then lays
 * out the header, weekday row and grid. Arriving tasks and resizes go through the same rebuild,
 * while a theme change recolours the parts without one. Two nested scroll areas are always
 * present, and the layout lets one of them scroll at a time.
 */
#include "widgets/month/MonthView.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "state/repository/MonthTaskCells.h"
#include "state/shell/VisibleMonth.h"
#include "state/timeline/ShowOnTimeline.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "theme/UiMetrics.h"
#include "widgets/month/MonthDayCounts.h"
#include "widgets/month/MonthGridView.h"
#include "widgets/month/MonthNavButton.h"
#include "widgets/month/MonthWeekdayRow.h"

namespace nolvex {

namespace {

constexpr int kHeaderHeight = 48;
constexpr int kWeekdayHeight = 20;
constexpr int kGapBelowWeekdays = 4;
constexpr int kTitleSize = 19;
constexpr int kButtonGap = 2;
constexpr int kScaledTextSize = 38;
// Half a day: noon, except on a day when the clock is changed.
constexpr qint64 kDayMiddleSeconds = 43'200;

QScrollArea* plainScrollArea(QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scrolled widgets are sized by hand in relayout(), so the area must not stretch them to its
  // viewport.
  area->setWidgetResizable(false);
  area->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  return area;
}

// Uses the size hint because the width is needed before it is known whether the bar will show.
int scrollBarWidth(const QScrollArea* area) {
  return area->verticalScrollBar()->sizeHint().width();
}

}  // namespace

// The title, buttons, weekday row and inner scroll area are children of page_, so page_ has to be
// declared and created before them. page_ and the grid start without a parent; setWidget() below
// gives each to its scroll area, which then owns it.
MonthView::MonthView(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      outer_(plainScrollArea(this)),
      page_(new QWidget()),
      title_(new QLabel(page_)),
      today_(
          new MonthNavButton(QStringLiteral("today"), QStringLiteral("Jump to this month"), page_)),
      previous_(new MonthNavButton(QStringLiteral("chevron_left"), QStringLiteral("Previous month"),
                                   page_)),
      next_(
          new MonthNavButton(QStringLiteral("chevron_right"), QStringLiteral("Next month"), page_)),
      weekdays_(new MonthWeekdayRow(page_)),
      gridScroll_(plainScrollArea(page_)),
      grid_(new MonthGridView([this](const QDate& day) {
        showOnTimeline(container_, startOfLocalDay(day) + std::chrono::seconds(kDayMiddleSeconds));
      })) {
  setObjectName(QStringLiteral("MonthView"));
  page_->setAutoFillBackground(false);
  outer_->setWidget(page_);
  gridScroll_->setWidget(grid_);
  title_->setObjectName(QStringLiteral("MonthTitle"));
  title_->setTextFormat(Qt::PlainText);
  QFont titleFont(AppTheme::displayFamily());
  titleFont.setPixelSize(kTitleSize);
  titleFont.setWeight(QFont::Bold);
  title_->setFont(titleFont);

  connect(today_, &QAbstractButton::clicked, this, [this] { showMonth(todayDate_); });
  connect(previous_, &QAbstractButton::clicked, this,
          [this] { showMonth(shiftedMonth(container_.read(visibleMonthProvider), -1)); });
  connect(next_, &QAbstractButton::clicked, this,
          [this] { showMonth(shiftedMonth(container_.read(visibleMonthProvider), 1)); });
  container_.listen(visibleMonthProvider, this, [this](const QDate&) { rebuild(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { applyColors(); });
  applyColors();
  rebuild();
}

QString MonthView::monthTitle() const {
  return title_->text();
}

bool MonthView::gridScrollsAlone() const {
  return height() >= kOwnScrollHeight;
}

void MonthView::showMonth(const QDate& month) {
  // Sets the state and leaves the redraw to the listener on visibleMonthProvider.
  container_.set(visibleMonthProvider, shiftedMonth(month, 0));
}

double MonthView::textScale() const {
  const QWidget* top = window();
  // The scale follows the whole window's width, not this view's, so a view that shares the window
  // with other panels keeps the window's text size.
  const auto& metrics = UiMetrics::forWindowWidth(top ? top->width() : width());
  return metrics.textSize(kScaledTextSize) / kScaledTextSize;
}

void MonthView::watchMonthTasks(const QDate& month) {
  // Each rebuild comes through here, including those started by this very subscription, so an
  // unchanged month must keep its live subscription instead of renewing it every time.
  if (month == watchedMonth_ && monthTasks_.active()) return;
  watchedMonth_ = month;
  monthTasks_ = container_.subscribe(personalMonthBlocksProvider(month),
                                     [this](const auto&) { rebuild(); });
}

void MonthView::rebuild() {
  const QDate month = container_.read(visibleMonthProvider);
  watchMonthTasks(month);
  const auto& tasks = container_.read(personalMonthBlocksProvider(month));
  // Today is taken at each build: the highlight and "Jump to this month" follow the clock only
  // as the view is built again.
  todayDate_ = container_.read(clockProvider)->now().date();
  title_->setText(monthLabel(month));
  // Until the tasks have a value, the grid gets an empty table and shows the month's days without
  // counts.
  grid_->setMonth(MonthGrid::forMonth(month),
                  tasks.hasValue() ? dayCountsByDate(tasks.value()) : QHash<QDate, DayDensity>(),
                  todayDate_, textScale(), container_.read(themeColorsProvider).state());
  // Has to follow setMonth(), because the layout reads the number of week rows from the grid.
  relayout();
}

void MonthView::applyColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  QPalette palette = title_->palette();
  palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.text));
  title_->setPalette(palette);
  for (MonthNavButton* button : {today_, previous_, next_}) button->setColors(colors);
  weekdays_->setColors(colors);
  grid_->setColors(colors);
  for (QScrollArea* area : {outer_, gridScroll_}) {
    // Set on the bar itself, as a style sheet on the area would also reach the widgets inside it.
    area->verticalScrollBar()->setStyleSheet(AppTheme::styleSheet(colors));
  }
  update();
}

void MonthView::relayout() {
  const int width = this->width();
  const int height = this->height();
  const int top = kHeaderHeight + kWeekdayHeight + kGapBelowWeekdays;
  const int rows = grid_->grid().rowCount();
  const double scale = textScale();
  const bool alone = gridScrollsAlone();
  // Measured at full width first, to find out whether a bar is needed at all; the final height is
  // taken again below from the width that is left.
  const int fullGridHeight = static_cast<int>(std::ceil(MonthLayout(width, rows, scale).height()));
  // A scroll bar, when one is needed, takes its room from the columns.
  const bool overflows = top + fullGridHeight > height;
  // Example with 5 rows at scale 1, width 724 and height 400: the grid needs 435, and 72 + 435 is
  // more than 400. The grid scrolls alone, so the page keeps 724, while a bar 14 wide leaves the
  // grid 710 and a height of 427.
  const int pageWidth = !alone && overflows ? width - scrollBarWidth(outer_) : width;
  const int gridWidth = alone && overflows ? width - scrollBarWidth(gridScroll_) : pageWidth;
  const int gridHeight = static_cast<int>(std::ceil(MonthLayout(gridWidth, rows, scale).height()));

  outer_->setGeometry(rect());
  // The two policies are opposites, so two bars never stand side by side.
  outer_->setVerticalScrollBarPolicy(alone ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  gridScroll_->setVerticalScrollBarPolicy(alone ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (alone) {
    page_->resize(width, height);
    gridScroll_->setGeometry(0, top, width, height - top);
  } else {
    page_->resize(pageWidth, top + gridHeight);
    gridScroll_->setGeometry(0, top, pageWidth, gridHeight);
  }
  grid_->resize(gridWidth, gridHeight);

  const int inset = static_cast<int>(MonthLayout::kSideMargin) + 4;
  const int buttonTop = (kHeaderHeight - MonthNavButton::kSide) / 2 + 2;
  int x = pageWidth - inset + 4;
  // Placed from the right edge inwards, hence next first. On a page 724 wide x starts at 712, the
  // buttons land at 682, 650 and 618, and the title gets the 600 between its inset of 16 and x =
  // 616.
  for (MonthNavButton* button : {next_, previous_, today_}) {
    x -= MonthNavButton::kSide;
    button->move(x, buttonTop);
    x -= kButtonGap;
  }
  title_->setGeometry(inset, 2, std::max(0, x - inset), kHeaderHeight);
  // Takes the grid's width, not the page's, so the names stay over their columns when a scroll bar
  // narrows the grid.
  weekdays_->setGeometry(0, kHeaderHeight, gridWidth, kWeekdayHeight);
}

void MonthView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(container_.read(themeColorsProvider).state().surface));
}

void MonthView::resizeEvent(QResizeEvent*) {
  // A new layout alone would not do: the text scale depends on the window's width and is handed to
  // the grid in rebuild().
  rebuild();
}

}  // namespace nolvex
