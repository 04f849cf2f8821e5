/*
 * Lays the user's tasks out as columns under a row of grouping chips, making column widgets only
 * near the visible stretch. Changes to tasks, fields or grouping start a zero-length timer, whose
 * rebuild renews the chips and then the columns. The built column data waits in pending_ until
 * columnAt moves an entry into a widget, so pending_, emphasised_ and columnViews_ share one
 * index. Selection and colour changes go to the widgets already made; later ones read both when
 * created. relayout places everything by hand and must run before a scroll offset is restored,
 * since it also sets the bar's range.
 */
#include "widgets/board/BoardView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "models/board/BoardColumns.h"
#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "state/timeline/TimelineClock.h"
#include "theme/AppTheme.h"
#include "theme/ThemeColors.h"
#include "widgets/board/KanbanCardCache.h"
#include "widgets/board/KanbanChip.h"
#include "widgets/board/KanbanColumn.h"
#include "widgets/board/KanbanStyle.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/toolbar/ScrollableToolbarRow.h"

namespace nolvex {

namespace {

struct KanbanGroupingChip {
  const char* label;
  BoardGrouping grouping;
};

// The chips appear in this order, and chooseGrouping takes an index into this table.
constexpr KanbanGroupingChip kKanbanGroupingChips[] = {
    {"By day", BoardGrouping::Day},
    {"By priority", BoardGrouping::Priority},
    {"By status", BoardGrouping::State},
    {"By tag", BoardGrouping::Tag},
    {"By field", BoardGrouping::Property},
};

// Gives an empty list while the tasks have no value. That list is static because a reference is
// returned, which has to outlive the call.
const SharedTaskList& kanbanTasksOf(const AsyncValue<SharedTaskList>& tasks) {
  static const SharedTaskList none;
  return tasks.hasValue() ? tasks.value() : none;
}

}  // namespace

BoardView::BoardView(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      chipRow_(new ScrollableToolbarRow(this)),
      count_(new QLabel(this)),
      body_(new QScrollArea(this)),
      empty_(new QLabel(QStringLiteral("Nothing to show yet."), this)),
      rebuildSoon_(new QTimer(this)),
      cards_(std::make_shared<KanbanCardCache>()) {
  setObjectName(QStringLiteral("BoardView"));
  count_->setObjectName(QStringLiteral("BoardTaskCount"));
  count_->setTextFormat(Qt::PlainText);
  count_->setFont(KanbanStyle::countFont());
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  empty_->setObjectName(QStringLiteral("BoardEmpty"));
  empty_->setTextFormat(Qt::PlainText);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setFont(KanbanStyle::emptyFont());
  body_->setFrameShape(QFrame::NoFrame);
  body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The host keeps the size relayout gives it; a resizable one would be stretched by the scroll
  // area instead.
  body_->setWidgetResizable(false);
  body_->setAutoFillBackground(false);
  body_->viewport()->setAutoFillBackground(false);
  // A wheel turn that no column's cards take moves the columns sideways.
  body_->viewport()->installEventFilter(this);
  // Columns are made as they come into view: a year of days is hundreds of lists.
  connect(body_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { makeColumnsInView(); });

  // A write changes the tasks and the fields in use at once, and a chip may set the field and
  // the grouping: all of it makes one rebuild, once the event is handled.
  rebuildSoon_->setSingleShot(true);
  rebuildSoon_->setInterval(0);
  connect(rebuildSoon_, &QTimer::timeout, this, &BoardView::rebuild);
  const auto soon = [this](const auto&) { rebuildSoon_->start(); };
  // Another grouping or field makes the old sideways offset meaningless, so the flag tells the
  // next rebuild to start from the left rather than restore it.
  const auto fresh = [this](const auto&) {
    freshArrangement_ = true;
    rebuildSoon_->start();
  };
  container_.listen(personalBlocksProvider, this, soon);
  container_.listen(propertySchemaProvider, this, soon);
  container_.listen(boardGroupingProvider, this, fresh);
  container_.listen(boardGroupPropertyProvider, this, fresh);
  container_.listen(selectionProvider, this, [this](const auto&) { applySelection(); });
  container_.listen(themeColorsProvider, this, [this](const auto&) { applyColors(); });
  // Past midnight the day columns are titled anew.
  container_.listen(timelineClockProvider, this, [this](const AsyncValue<QDateTime>& now) {
    if (now.hasValue() && now.value().toLocalTime().date() != today_) rebuildSoon_->start();
  });
  rebuild();
}

QString BoardView::countText() const {
  return count_->text();
}

bool BoardView::isEmptyShown() const {
  return !empty_->isHidden();
}

void BoardView::rebuild() {
  // A rebuild called directly also covers whatever had started the timer.
  rebuildSoon_->stop();
  rebuildChips();
  rebuildColumns();
}

// Grouping by field needs a field, so the first groupable one is taken when none is chosen or the
// stored name is blank. It is set before the grouping, so that whoever reads the new grouping
// finds the field in place. Both writes only start the timer, which leaves one rebuild.
void BoardView::chooseGrouping(int index) {
  const BoardGrouping grouping = kKanbanGroupingChips[index].grouping;
  if (grouping == BoardGrouping::Property) {
    const auto chosen = container_.read(boardGroupPropertyProvider);
    const QStringList names = container_.read(propertySchemaProvider).groupableNames();
    if ((!chosen || chosen->trimmed().isEmpty()) && !names.isEmpty()) {
      container_.set(boardGroupPropertyProvider, std::optional<QString>(names.first()));
    }
  }
  container_.set(boardGroupingProvider, grouping);
}

void BoardView::rebuildChips() {
  const BoardGrouping grouping = container_.read(boardGroupingProvider);
  const QStringList fields = container_.read(propertySchemaProvider).groupableNames();
  const auto chosen = container_.read(boardGroupPropertyProvider);
  const TarpinColors& colors = container_.read(themeColorsProvider).state();

  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(KanbanStyle::kChipGap);
  // The old chips go away with their row below, so the list must let go of them first.
  chips_.clear();
  const auto add = [&](const QString& label, bool selected, auto onTap) {
    auto* chip = new KanbanChip(label, selected, row);
    chip->setColors(colors);
    connect(chip, &QAbstractButton::clicked, this, onTap);
    layout->addWidget(chip);
    chips_.append(chip);
  };
  for (int i = 0; i < static_cast<int>(std::size(kKanbanGroupingChips)); ++i) {
    const KanbanGroupingChip& chip = kKanbanGroupingChips[i];
    // The chip for fields is left out when there is no field to group by. The taps keep the table
    // index i, not the position in the row, so a skipped entry does not shift the others.
    if (chip.grouping == BoardGrouping::Property && fields.isEmpty()) continue;
    add(QString::fromUtf8(chip.label), chip.grouping == grouping, [this, i] { chooseGrouping(i); });
  }
  if (grouping == BoardGrouping::Property) {
    for (const QString& field : fields) {
      // An empty choice equals no field name, so in that case no field chip is marked as selected.
      add(field, chosen == field, [this, field] {
        container_.set(boardGroupPropertyProvider, std::optional<QString>(field));
      });
    }
  }
  layout->addSpacing(KanbanStyle::kChipGap);
  row->adjustSize();
  // The old row may hold the chip whose tap led here.
  if (QWidget* old = chipRow_->takeWidget()) retireWidget(old);
  chipRow_->setRow(row);
  relayout();
}

void BoardView::rebuildColumns() {
  const SharedTaskList& tasks = kanbanTasksOf(container_.read(personalBlocksProvider));
  const auto& ticking = container_.read(timelineClockProvider);
  // The ticking clock may have no value yet; the plain clock then supplies the day, as the columns
  // cannot be built without one.
  const QDateTime now =
      ticking.hasValue() ? ticking.value() : container_.read(clockProvider)->now();
  // The day is kept in local time, the same way the clock listener compares it, so a rebuild at
  // midnight brings the two level and the listener falls quiet until the next day.
  today_ = now.toLocalTime().date();
  QStringList ids;
  ids.reserve(static_cast<qsizetype>(tasks.size()));
  for (const TaskBlock& task : tasks) ids.append(task.id);
  cards_->keepOnly(ids);
  const auto n = tasks.size();
  count_->setText(QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("task")
                                                            : QStringLiteral("tasks")));

  std::vector<BoardColumn> built =
      buildBoardColumns(tasks, container_.read(boardGroupingProvider),
                        container_.read(boardGroupPropertyProvider), today_);
  // The columns keep their sideways offset across a rebuild, as far as they still reach.
  const int offset = body_->horizontalScrollBar()->value();
  // Taking the old host away moves the scroll bar: no column is made while none is there.
  pending_.clear();
  columnViews_.clear();
  if (QWidget* old = body_->takeWidget()) retireWidget(old);
  auto* host = new QWidget;
  host->setAutoFillBackground(false);
  body_->setWidget(host);
  pending_ = std::move(built);
  // Kept apart from pending_ because columnAt moves entries out of it, after which their own flag
  // can no longer be relied on.
  emphasised_.clear();
  for (const BoardColumn& column : pending_) emphasised_.push_back(column.emphasised);
  // Filled with nulls, so columnCount is right before any widget exists. Until this line the list
  // is empty, which makes makeColumnsInView return at once if setting the host moves the scroll
  // bar.
  columnViews_.assign(pending_.size(), nullptr);
  empty_->setVisible(pending_.empty());
  body_->setVisible(!pending_.empty());
  applyColors();
  relayout();
  // setValue cuts the offset to the bar's range, so relayout has to set the new range first. If
  // the old offset was 900 and the new columns reach only 400, the view ends at 400.
  body_->horizontalScrollBar()->setValue(freshArrangement_ ? 0 : offset);
  if (freshArrangement_ && !pending_.empty()) revealEmphasisedColumn();
  makeColumnsInView();
}

int BoardView::columnCount() const {
  return static_cast<int>(columnViews_.size());
}

// Each column is one width and one gap further right. With a margin of 20, a width of 280 and a
// gap of 10, column 2 starts at 20 + 2 * 290 = 600. The height follows the host, so relayout must
// size the host before it places columns.
QRect BoardView::columnRect(int index) const {
  const QWidget* host = body_->widget();
  const int height = host ? std::max(0, host->height() - KanbanStyle::kBodyMarginBottom) : 0;
  return {KanbanStyle::kBodyMarginX + index * (KanbanStyle::kColumnWidth + KanbanStyle::kColumnGap),
          0, KanbanStyle::kColumnWidth, height};
}

// Makes the column on first request and returns the same widget from then on, until a rebuild
// clears the list. An index out of range, or a missing host, gives null.
KanbanColumn* BoardView::columnAt(int index) {
  if (index < 0 || index >= columnCount() || !body_->widget()) return nullptr;
  KanbanColumn*& view = columnViews_[static_cast<size_t>(index)];
  if (!view) {
    const auto select = [this](const QString& id) {
      container_.read(selectionProvider).selectOnly(id);
    };
    // The data is moved out, which is sound only because a slot is filled once per rebuild. The
    // host is the parent, so the columns live and go with it.
    view = new KanbanColumn(std::move(pending_[static_cast<size_t>(index)]), select, cards_,
                            body_->widget());
    view->setColors(container_.read(themeColorsProvider).state());
    // applySelection and applyColors skip slots without a widget, so a new column has to fetch the
    // current state itself.
    const QStringList& ids = container_.read(selectionProvider).state().ids();
    view->setSelection(QSet<QString>(ids.begin(), ids.end()));
    view->setGeometry(columnRect(index));
    view->show();
  }
  return view;
}

void BoardView::makeColumnsInView() {
  if (columnViews_.empty()) return;
  // The columns in view and a view's width to either side, so a sideways scroll finds its
  // columns made.
  const int pitch = KanbanStyle::kColumnWidth + KanbanStyle::kColumnGap;
  const int seen = body_->viewport()->width();
  // With a pitch of 290, a margin of 20, a view 800 wide and an offset of 1000, this runs from 180
  // to 2600, which makes columns 0 to 8 while 3 to 6 are in view. Results outside the board are
  // cut to the first and last column.
  const int from = body_->horizontalScrollBar()->value() - seen - KanbanStyle::kBodyMarginX;
  const int to = body_->horizontalScrollBar()->value() + 2 * seen;
  const int first = std::max(0, from / pitch);
  const int last = std::min(columnCount() - 1, std::max(0, to / pitch));
  for (int i = first; i <= last; ++i) columnAt(i);
}

void BoardView::revealEmphasisedColumn() {
  // Measured against the width the view is shown at: until then the viewport has a stand-in
  // size, against which even the third column lies out of view.
  if (!isVisible()) return;
  // Cleared only once the view is visible. While hidden the flag stays set, and showEvent tries
  // again.
  freshArrangement_ = false;
  const auto found = std::find(emphasised_.begin(), emphasised_.end(), true);
  if (found == emphasised_.end()) return;
  const int index = static_cast<int>(found - emphasised_.begin());
  const QRect column = columnRect(index);
  QScrollBar* bar = body_->horizontalScrollBar();
  // Brought in with the column before it (yesterday beside today) where the view has room.
  const int before = columnRect(std::max(0, index - 1)).left() - KanbanStyle::kBodyMarginX;
  const int left = column.left() - KanbanStyle::kBodyMarginX;
  // QRect::right() is the last pixel inside, hence the 1 to get the edge.
  const int right = column.right() + 1 + KanbanStyle::kBodyMarginX;
  const int seen = body_->viewport()->width();
  // The bar moves only if the column is not wholly in view. With a margin of 20, a width of 280
  // and a gap of 10, column 5 has left 1450, right 1770 and before 1160. The pair needs 610, so a
  // view of 800 scrolls to 1160 and one of 500 to 1450. For column 0, before equals left.
  if (left < bar->value() || right > bar->value() + seen) {
    bar->setValue(right - before <= seen ? before : left);
  }
}

void BoardView::applySelection() {
  const QStringList& ids = container_.read(selectionProvider).state().ids();
  const QSet<QString> selected(ids.begin(), ids.end());
  for (KanbanColumn* column : columnViews_) {
    if (column) column->setSelection(selected);
  }
}

void BoardView::applyColors() {
  const TarpinColors& colors = container_.read(themeColorsProvider).state();
  for (KanbanChip* chip : std::as_const(chips_)) chip->setColors(colors);
  for (KanbanColumn* column : columnViews_) {
    if (column) column->setColors(colors);
  }
  for (QLabel* label : {count_, empty_}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colors.textMuted));
    label->setPalette(palette);
  }
  body_->horizontalScrollBar()->setStyleSheet(AppTheme::styleSheet(colors));
  update();
}

void BoardView::relayout() {
  const int chipHeight = chips_.isEmpty() ? 0 : chips_.first()->sizeHint().height();
  const int countWidth = count_->sizeHint().width();
  const int left = KanbanStyle::kHeaderMarginX;
  const int top = KanbanStyle::kHeaderMarginTop;
  // The count takes the width its text needs and the chips get the rest, down to zero in a narrow
  // view.
  const int rowWidth =
      std::max(0, width() - 2 * KanbanStyle::kHeaderMarginX - KanbanStyle::kCountGap - countWidth);
  chipRow_->setGeometry(left, top, rowWidth, chipHeight);
  count_->setGeometry(left + rowWidth + KanbanStyle::kCountGap, top, countWidth, chipHeight);
  const int bodyTop = top + chipHeight + KanbanStyle::kHeaderMarginBottom;
  const QRect bodyRect(0, bodyTop, width(), std::max(0, height() - bodyTop));
  body_->setGeometry(bodyRect);
  empty_->setGeometry(bodyRect);

  if (QWidget* host = body_->widget()) {
    const int n = columnCount();
    // There is one gap fewer than columns. Four columns of 280 with gaps of 10 and margins of 20
    // need 40 + 1120 + 30 = 1190.
    const int hostWidth = 2 * KanbanStyle::kBodyMarginX + n * KanbanStyle::kColumnWidth +
                          std::max(0, n - 1) * KanbanStyle::kColumnGap;
    const bool overflows = hostWidth > bodyRect.width();
    // The scroll bar takes its height from the body only when the columns overflow. The host is
    // made shorter by that much, so the columns end above the bar, as there is no vertical
    // scrolling to reach what it would cover.
    const int barHeight = overflows ? body_->horizontalScrollBar()->sizeHint().height() : 0;
    const int hostHeight = std::max(0, bodyRect.height() - barHeight);
    host->resize(hostWidth, hostHeight);
    // The scroll area learns the new width only once the host is shown; an offset set before
    // that must not be cut to the old range.
    body_->horizontalScrollBar()->setRange(0,
                                           std::max(0, hostWidth - body_->viewport()->width()));
    for (int i = 0; i < n; ++i) {
      if (KanbanColumn* column = columnViews_[static_cast<size_t>(i)]) {
        column->setGeometry(columnRect(i));
      }
    }
    // A wider view can uncover columns without any scroll, and then no valueChanged signal would
    // make them.
    makeColumnsInView();
  }
}

bool BoardView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == body_->viewport() && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const double move = ScrollableToolbarRow::wheelMove(wheel->angleDelta(), wheel->pixelDelta());
    QScrollBar* bar = body_->horizontalScrollBar();
    bar->setValue(bar->value() + static_cast<int>(std::lround(move)));
    // The event is consumed even at either end of the range, so the scroll area does not handle
    // the same turn a second time.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(),
                   QColor::fromRgba(container_.read(themeColorsProvider).state().background));
}

void BoardView::resizeEvent(QResizeEvent*) {
  relayout();
}

void BoardView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Catches up on the reveal that a rebuild had to put off while the view was hidden.
  if (freshArrangement_ && columnCount() > 0) revealEmphasisedColumn();
}

}  // namespace nolvex
