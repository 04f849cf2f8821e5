/*
 * Shows the tasks that have no time yet and lets the user add, select or schedule them. The rows
 * mirror unscheduledProvider: refresh() copies its list into shown_ and rebuilds the row widgets
 * when that list differs. add() and place() change the repository and leave the rows alone, so a
 * change reaches the tray through the provider's listener. Each row carries its task's id as
 * object name, which is how placeButton() finds it again.
 */
#include "widgets/hero/UnscheduledTray.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/shell/TitleTyping.h"
#include "theme/ThemeColors.h"
#include "widgets/common/ColourDot.h"
#include "widgets/common/ThemedScrollBars.h"
#include "widgets/hero/FrostedSurface.h"
#include "widgets/hero/HeroIconButton.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex {

namespace {

constexpr int kTrayRowGap = 4;
constexpr int kTrayDot = 7;

// Writes the colour as #AARRGGBB, so the opacity survives inside a style sheet.
QString trayColor(QRgb color, double opacity) {
  return heroAlpha(color, opacity).name(QColor::HexArgb);
}

// The rows and rowTitles() both go through here, so a title of nothing but spaces reads "Untitled"
// in either.
QString trayTitle(const TaskBlock& task) {
  const QString trimmed = task.title.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Untitled") : trimmed;
}

// A row's title: a tap selects the task.
class TrayTitle final : public QLabel {
 public:
  TrayTitle(const QString& text, std::function<void()> tapped)
      : QLabel(text), tapped_(std::move(tapped)) {
    // A title that contains markup shows as typed instead of being rendered as rich text.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    // With its width hint ignored, a long title cannot widen the row, which matters because the
    // tray has a fixed width and no horizontal scroll bar.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    event->accept();
    // A release outside the label does not count, so a press can be abandoned by dragging away.
    if (rect().contains(event->position().toPoint())) tapped_();
  }

 private:
  std::function<void()> tapped_;
};

}  // namespace

// The initialisers depend on the order of the members: colors_ must come before add_, which takes
// its tone, and rowsHost_ before rowsLayout_, which is installed on it.
UnscheduledTray::UnscheduledTray(Container& container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      colors_(container.read(themeColorsProvider).state()),
      header_(new QLabel),
      add_(new HeroIconButton(QStringLiteral("add"),
                              QStringLiteral("Add something without picking a time"),
                              colors_.focus)),
      hint_(new QLabel(QStringLiteral("For things you know you'll do but haven't placed yet."))),
      scroll_(new QScrollArea),
      rowsHost_(new QWidget),
      rowsLayout_(new QVBoxLayout(rowsHost_)) {
  const QRgb tone = colors_.focus;
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* headerRow = new QHBoxLayout;
  auto* inbox = new HeroIconButton(QStringLiteral("inbox"), QString(), tone);
  // This button serves as a plain icon beside the header, so it is disabled and takes no clicks.
  inbox->setEnabled(false);
  header_->setTextFormat(Qt::PlainText);
  header_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: bold; "
                                        "letter-spacing: 0.4px;")
                             .arg(trayColor(tone, 0.85)));
  headerRow->addWidget(inbox);
  headerRow->addWidget(header_, 1);
  headerRow->addWidget(add_);
  column->addLayout(headerRow);
  hint_->setTextFormat(Qt::PlainText);
  hint_->setWordWrap(true);
  hint_->setStyleSheet(
      QStringLiteral("color: %1; font-size: 11px;").arg(trayColor(tone, 0.6)));
  column->addWidget(hint_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  rowsLayout_->setSpacing(kTrayRowGap);
  scroll_->setWidget(rowsHost_);
  // The host follows the viewport's width, which gives the stretched titles their room.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("background: transparent;"));
  themeScrollBars(container, *scroll_);
  column->addWidget(scroll_);
  connect(add_, &QAbstractButton::clicked, this, [this] { add(); });
  container.listen(unscheduledProvider, this, [this](const auto&) { refresh(); });
  // Fills the tray at once, without waiting for the provider's next change.
  refresh();
}

QString UnscheduledTray::headerText() const { return header_->text(); }

QStringList UnscheduledTray::rowTitles() const {
  QStringList titles;
  for (const TaskBlock& task : shown_) titles.append(trayTitle(task));
  return titles;
}

HeroIconButton* UnscheduledTray::placeButton(const QString& id) const {
  QWidget* row = rowsHost_->findChild<QWidget*>(id);
  // The row's single HeroIconButton is its schedule button, so a search by type is enough. A
  // second one in the row would make this lookup ambiguous.
  return row ? row->findChild<HeroIconButton*>() : nullptr;
}

void UnscheduledTray::refresh() {
  const auto* loaded = container_.read(unscheduledProvider).valueOrNull();
  // A provider without a value counts as an empty list, so the tray then shows "Nothing waiting"
  // and the hint.
  TaskBlocks next = loaded ? *loaded : TaskBlocks{};
  header_->setText(next.empty() ? QStringLiteral("Nothing waiting")
                                : QStringLiteral("%1 unscheduled").arg(next.size()));
  hint_->setVisible(next.empty());
  scroll_->setVisible(!next.empty());
  // An unchanged list keeps its row widgets. The header and visibility are set before this return,
  // so they are right on the first, empty call too.
  if (next == shown_ && rowsLayout_->count() == static_cast<int>(next.size())) return;
  shown_ = std::move(next);
  // takeAt() hands over the layout item but not the widget in it, so both are deleted here; it
  // returns null once the layout is empty.
  while (QLayoutItem* old = rowsLayout_->takeAt(0)) {
    delete old->widget();
    delete old;
  }
  const QRgb tone = colors_.focus;
  for (const TaskBlock& task : shown_) {
    auto* row = new QWidget;
    row->setObjectName(task.id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    auto* dot = new ColourDot(QColor::fromRgba(static_cast<QRgb>(task.colorValue)), kTrayDot);
    // The handlers capture their own copy of the id, because a later refresh replaces the tasks in
    // shown_.
    const QString id = task.id;
    auto* title = new TrayTitle(trayTitle(task), [this, id] {
      container_.read(selectionProvider).selectOnly(id);
    });
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(trayColor(tone, 1)));
    auto* place = new HeroIconButton(QStringLiteral("schedule"),
                                     QStringLiteral("Put this on the timeline"), tone);
    connect(place, &QAbstractButton::clicked, this, [this, id] { this->place(id); });
    line->addWidget(dot);
    line->addWidget(title, 1);
    line->addWidget(place);
    rowsLayout_->addWidget(row);
  }
  rowsHost_->adjustSize();
  // The area is as tall as its rows need, up to kRowsMaxHeight; a longer list scrolls.
  scroll_->setFixedHeight(std::min(kRowsMaxHeight, rowsLayout_->sizeHint().height()));
}

void UnscheduledTray::add() {
  auto made = container_.read(taskRepositoryProvider)->tasks().createUnscheduled();
  if (!made) {
    printDiagnostic(QStringLiteral("could not add the task"), made.error());
    return;
  }
  // The new task is opened for typing straight away, by the id the store returned; a failed
  // creation has already left with a diagnostic.
  openForTyping(container_, made.value().id);
}

void UnscheduledTray::place(const QString& id) {
  auto placed = container_.read(taskRepositoryProvider)->tasks().scheduleBlock(id);
  if (!placed) {
    printDiagnostic(QStringLiteral("could not put the task on the timeline"), placed.error());
    return;
  }
  // The call can succeed and still hand back a false value; the selection then stays as it was.
  if (placed.value()) container_.read(selectionProvider).selectOnly(id);
}

}  // namespace nolvex
