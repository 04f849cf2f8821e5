/*
 * Turns the task list into habits and builds a row of widgets for each, with its marks drawn as a
 * grid of rounded squares. A change in personalBlocksProvider leads to refresh(), which works out
 * the habits afresh and, if they differ, deletes the old widgets and builds either the empty
 * notice or a header with scrolling rows. The member pointers show which state is up: empty_ for
 * the notice, header_ and scroll_ for the rows.
 */
#include "widgets/hero/HabitsTile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/cells/Container.h"
#include "state/repository/TaskCells.h"
#include "theme/ThemeColors.h"
#include "utils/format/DateTimeFormat.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroNow.h"

namespace nolvex {

namespace {

constexpr double kHabitGap = 2;
constexpr double kHabitRadius = 1.5;
constexpr double kHabitMissedOpacity = 0.30;
constexpr double kHabitNotAskedOpacity = 0.35;
constexpr int kHabitRowGap = 12;
constexpr int kHabitHeaderGap = 10;
constexpr int kHabitInnerGap = 4;

// HexArgb keeps the alpha in the name, as #AARRGGBB, which Qt style sheets accept; the default
// form would drop it.
QString habitColor(QRgb color, double opacity) {
  return heroAlpha(color, opacity).name(QColor::HexArgb);
}

QLabel* habitLabel(const QString& text, const QString& style) {
  auto* label = new QLabel(text);
  // Habit titles come through here, so markup in one is shown as typed instead of being read as
  // rich text.
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(style);
  return label;
}

}  // namespace

// Seven squares in a column leave six gaps of 2, hence the 12: a height of 54 gives 42 / 7 = 6.
// Heights of 26 or less give the lower limit of 2, and 68 or more the upper limit of 8.
double habitGridCell(double height) { return std::clamp((height - 12) / 7, 2.0, 8.0); }

std::vector<QRectF> habitGridSquares(int marks, double height) {
  std::vector<QRectF> squares;
  const double cell = habitGridCell(height);
  const double pitch = cell + kHabitGap;
  for (int i = 0; i < marks; ++i) {
    // Each column takes seven marks from top to bottom before the next begins: with a cell of 6
    // and a pitch of 8, index 9 lands in column 1, row 2, at (8, 16).
    squares.emplace_back((i / 7) * pitch, (i % 7) * pitch, cell, cell);
  }
  return squares;
}

HabitGrid::HabitGrid(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

bool HabitGrid::setMarks(const QList<HabitDay>& marks, QRgb done, QRgb missed, QRgb notAsked) {
  if (marks == marks_ && done == done_) return false;
  marks_ = marks;
  done_ = done;
  missed_ = missed;
  notAsked_ = notAsked;
  update();
  return true;
}

std::vector<QColor> HabitGrid::fills() const {
  std::vector<QColor> out;
  // Adds one colour per mark in the same order, since paintEvent() pairs colours and squares by
  // index.
  for (HabitDay mark : marks_) {
    switch (mark) {
      case HabitDay::done:
        out.push_back(QColor::fromRgba(done_));
        break;
      case HabitDay::missed:
        out.push_back(heroAlpha(missed_, kHabitMissedOpacity));
        break;
      case HabitDay::notAsked:
        out.push_back(heroAlpha(notAsked_, kHabitNotAskedOpacity));
        break;
    }
  }
  return out;
}

void HabitGrid::paintEvent(QPaintEvent*) {
  if (marks_.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const auto squares = habitGridSquares(static_cast<int>(marks_.size()), height());
  const auto colors = fills();
  for (std::size_t i = 0; i < squares.size(); ++i) {
    painter.setBrush(colors[i]);
    painter.drawRoundedRect(squares[i], kHabitRadius, kHabitRadius);
  }
}

HabitRowsArea::HabitRowsArea(QWidget* parent) : QScrollArea(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  setMinimumHeight(0);
}

QSize HabitRowsArea::sizeHint() const {
  // Asks for the rows' own height up to a cap, so a short list claims no spare room and a long one
  // scrolls.
  const int rows = widget() ? widget()->sizeHint().height() : 0;
  return {QScrollArea::sizeHint().width(), std::min(HabitsTile::kUnboundedRowsHeight, rows)};
}

// Lets a layout shrink the area below the height of its content, and the rows then scroll.
QSize HabitRowsArea::minimumSizeHint() const { return {0, 0}; }

HabitsTile::HabitsTile(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colors_(container.read(themeColorsProvider).state()),
      column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(kHabitHeaderGap);
  container.listen(personalBlocksProvider, this, [this](const auto&) { refresh(); });
  refresh();
}

QList<HabitGrid*> HabitsTile::grids() const {
  return scroll_ ? scroll_->widget()->findChildren<HabitGrid*>() : QList<HabitGrid*>{};
}

QStringList HabitsTile::times() const {
  QStringList out;
  // A habit without a time adds an empty string, so the indexes match habits_.
  for (const Habit& habit : habits_) out.append(habit.time ? formatClock(*habit.time) : QString());
  return out;
}

void HabitsTile::refresh() {
  const auto* tasks = container_.read(personalBlocksProvider).valueOrNull();
  // Tasks not yet loaded count as an empty list, which brings up the empty notice.
  QList<Habit> next = Habits::from(tasks ? *tasks : SharedTaskList(), heroNow(container_));
  // On the first call both lists may be empty while no widget exists yet, so equal lists alone are
  // not enough to stop.
  if (next == habits_ && (empty_ || scroll_)) return;
  habits_ = std::move(next);
  // Deleting a widget also takes it out of the layout, and deleting a null pointer does nothing.
  // The pointers are cleared next because grids() and the check above test them.
  for (QWidget* old : {empty_, header_, static_cast<QWidget*>(scroll_)}) delete old;
  empty_ = header_ = nullptr;
  scroll_ = nullptr;
  const QRgb ink = colors_.onGlass;
  if (habits_.isEmpty()) {
    empty_ = new QWidget;
    auto* inner = new QVBoxLayout(empty_);
    inner->setAlignment(Qt::AlignCenter);
    auto* title = habitLabel(QStringLiteral("Habits · Nothing tracked yet"),
                             QStringLiteral("color: %1; font-weight: bold; font-size: 13px;")
                                 .arg(habitColor(ink, 0.92)));
    auto* body = habitLabel(
        QStringLiteral("Tag any task “habit” and repeat it daily. It turns gold on the "
                       "timeline, and every day you keep it shows up here."),
        QStringLiteral("color: %1; font-size: 11px;").arg(habitColor(ink, 0.6)));
    title->setAlignment(Qt::AlignCenter);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    inner->addWidget(title);
    inner->addWidget(body);
    column_->addWidget(empty_);
    return;
  }
  header_ = habitLabel(QStringLiteral("HABITS"),
                       QStringLiteral("color: %1; font-size: 10px; font-weight: bold; "
                                      "letter-spacing: 0.6px;")
                           .arg(habitColor(ink, 0.8)));
  column_->addWidget(header_);
  auto* host = new QWidget;
  auto* rows = new QVBoxLayout(host);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(kHabitRowGap);
  for (const Habit& habit : habits_) {
    auto* row = new QWidget;
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(kHabitInnerGap);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    auto* title = habitLabel(habit.title, QStringLiteral("color: %1; font-size: 12px;")
                                              .arg(habitColor(ink, 0.95)));
    // Ignoring the text's width keeps a long title from widening the tile; it gets the room the
    // time label leaves.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(title, 1);
    if (habit.time) {
      top->addWidget(habitLabel(formatClock(*habit.time),
                                QStringLiteral("color: %1; font-size: 11px;")
                                    .arg(habitColor(ink, 0.55))));
    }
    lines->addLayout(top);
    auto* grid = new HabitGrid;
    grid->setMarks(habit.days, colors_.accent, colors_.danger, colors_.border);
    lines->addWidget(grid);
    lines->addWidget(habitLabel(Habits::spoken(habit), QStringLiteral("color: %1; font-size: 11px;")
                                                           .arg(habitColor(ink, 0.55))));
    rows->addWidget(row);
  }
  scroll_ = new HabitRowsArea;
  // The scroll area takes ownership of host and the rows inside it, so deleting scroll_ in a later
  // refresh frees them all.
  scroll_->setWidget(host);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("background: transparent;"));
  themeScrollBars(container_, *scroll_);
  column_->addWidget(scroll_, 1);
}

}  // namespace nolvex
