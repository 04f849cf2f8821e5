/*
 * Builds the actions for a multiple selection, together with the name popover and priority button
 * they use. The ids are copied when the row is built, and taps pass those copies to the
 * repository, so a later selection needs a new row. Failed colour, priority, group and routine
 * writes are reported as diagnostics. The group button is the one control that changes afterwards:
 * a subscription to the shared group id calls showGroup(), which swaps its icon and action. Making
 * a routine goes through a popover that hands back a name, and success clears the selection.
 */
#include "widgets/toolbar/MultiBlockActions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/task/TaskEnums.h"
#include "state/repository/HabitStore.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/shell/Selection.h"
#include "state/shell/StatisticsCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/game/ChallengePackExport.h"
#include "widgets/toolbar/PopoverText.h"
#include "widgets/toolbar/PriorityMenu.h"
#include "widgets/toolbar/TaskActionCommands.h"
#include "widgets/toolbar/ThemeButton.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

// The colour is written as #AARRGGBB, which Qt style sheets accept, so the alpha of the theme
// colour survives.
QPushButton* routineTextButton(const QString& text, QRgb colour, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none; "
                                       "padding: 4px 10px; }")
                            .arg(QColor::fromRgba(colour).name(QColor::HexArgb)));
  return button;
}

// Success is silent. A failed write only prints the text and the error, so the caller carries on
// either way.
void reportMultiWrite(const Status& written, const char* what) {
  if (!written) printDiagnostic(QString::fromUtf8(what), written.error());
}

}  // namespace

// The task count is used for the sentence alone; the ids stay with the caller, whose submit
// function receives just the name.
RoutineNamePopover::RoutineNamePopover(Container& container, int taskCount,
                                       std::function<void(const QString&)> submit, QWidget* parent)
    : QWidget(parent), submit_(std::move(submit)) {
  setObjectName(QStringLiteral("RoutineNamePopover"));
  setFixedWidth(ToolbarStyle::kRoutinePopoverWidth);
  const TarpinColors& colors = container.read(themeColorsProvider).state();
  auto* column = new QVBoxLayout(this);
  const int pad = ToolbarStyle::kRoutinePopoverPad;
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(ToolbarStyle::kWeekdayChipGap + 2);
  title_ = popoverTitle(container, QStringLiteral("Make a routine"), this);
  column->addWidget(title_);
  body_ = popoverBody(QStringLiteral("These %1 tasks will share one streak — hold them all and it "
                                     "grows, drop one and it breaks.")
                          .arg(taskCount),
                      colors.textSecondary, ToolbarStyle::kPopoverBodyPx, this);
  column->addWidget(body_);
  field_ = new QLineEdit(this);
  stylePopoverField(container, field_, QStringLiteral("e.g. Morning routine"));
  column->addWidget(field_);
  auto* actions = new QHBoxLayout;
  // The stretch takes the free width on the left and pushes "Create" to the right edge.
  actions->addStretch(1);
  create_ = routineTextButton(QStringLiteral("Create"), colors.accent, this);
  actions->addWidget(create_);
  column->addLayout(actions);
  // Takes up spare height, so the content stays at the top when the popover is given more room
  // than it needs.
  column->addStretch(1);
  connect(field_, &QLineEdit::returnPressed, this, [this] { submitName(); });
  connect(create_, &QPushButton::clicked, this, [this] { submitName(); });
}

// Shared by Enter and "Create". The name is trimmed before it is checked and passed on, so "  Gym
// " arrives as "Gym", while a name of spaces alone does nothing and leaves the field open for
// another try.
void RoutineNamePopover::submitName() {
  const QString name = field_->text().trimmed();
  if (name.isEmpty()) return;
  const auto submit = submit_;
  // Content that closes itself closes its popover; the submit runs after, on a copy.
  close();
  if (submit) submit(name);
}

MultiPriorityButton::MultiPriorityButton(Container& container, QStringList ids, QWidget* parent)
    : QWidget(parent),
      container_(container),
      ids_(std::move(ids)),
      button_(new ToolIcon(container,
                           {.icon = QStringLiteral("outlined_flag"),
                            .tooltip = QStringLiteral("Priority for all"),
                            .onTap = [this] { openMenu(); }},
                           this)) {
  setObjectName(QStringLiteral("MultiPriorityButton"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(button_);
}

// popup() returns at once, so the choice arrives after this method has ended. The handler
// therefore holds its own copy of the ids and a reference to the container, which must still exist
// when a priority is picked.
void MultiPriorityButton::openMenu() {
  Container& c = container_;
  const QStringList ids = ids_;
  menu_ =
      makePriorityMenu(c.read(themeColorsProvider).state(), this, [&c, ids](TaskPriority priority) {
        reportMultiWrite(
            c.read(taskRepositoryProvider)->completion().setPriorityMany(ids, priority),
            "could not set the priority");
      });
  // The point (0, height()) is the button's lower left corner, turned into screen coordinates
  // because popup() expects those.
  menu_->popup(mapToGlobal(QPoint(0, height())));
}

MultiBlockActions::MultiBlockActions(Container& container, QStringList ids, QWidget* parent)
    : QWidget(parent), container_(container), ids_(std::move(ids)) {
  setObjectName(QStringLiteral("MultiBlockActions"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(ToolbarStyle::kClusterGap);
  Container& c = container_;
  // The tap handlers capture this copy by value, so a handler already running keeps its ids even
  // if the row is destroyed during the write.
  const QStringList rowIds = ids_;

  count_ = new QLabel(QStringLiteral("%1 selected").arg(rowIds.size()), this);
  count_->setObjectName(QStringLiteral("MultiSelectionCount"));
  count_->setTextFormat(Qt::PlainText);
  QFont countFont = count_->font();
  countFont.setPixelSize(ToolbarStyle::kMultiCountTextPx);
  countFont.setWeight(QFont::DemiBold);
  count_->setFont(countFont);
  count_->setContentsMargins(ToolbarStyle::kMultiCountPadX, 0, ToolbarStyle::kMultiCountPadX, 0);
  // QLabel paints its text with the WindowText role, so changing that one colour is enough to mute
  // the count.
  QPalette countPalette = count_->palette();
  countPalette.setColor(QPalette::WindowText,
                        QColor::fromRgba(c.read(themeColorsProvider).state().textSecondary));
  count_->setPalette(countPalette);
  line->addWidget(count_);

  theme_ = new ToolIcon(c, {}, this);
  theme_->setOptions(
      {.icon = QStringLiteral("palette"),
       .tooltip = QStringLiteral("Theme"),
       .onTap = [&c, this, rowIds] {
         // theme_ is read when the tap happens and serves as the popover's anchor. The chosen
         // colour is written to all ids in one call, so there is one result to report.
         openThemeColorPopover(
             c, theme_, QStringLiteral("Theme %1 blocks").arg(rowIds.size()), std::nullopt,
             [&c, rowIds](QRgb colour) {
               reportMultiWrite(
                   c.read(taskRepositoryProvider)->completion().setColorMany(rowIds, colour),
                   "could not change the colours");
             });
       }});
  line->addWidget(theme_);

  priority_ = new MultiPriorityButton(c, rowIds, this);
  line->addWidget(priority_);

  // Starts without icon or action; showGroup() fills both in before the constructor ends.
  group_ = new ToolIcon(c, {}, this);
  line->addWidget(group_);

  routine_ = new ToolIcon(c,
                          {.icon = QStringLiteral("repeat"),
                           .tooltip = QStringLiteral("Routine"),
                           .onTap = [this] { makeRoutine(); }},
                          this);
  line->addWidget(routine_);

  pack_ = new ToolIcon(c,
                       {.icon = QStringLiteral("flag"),
                        .tooltip = QStringLiteral("Pack"),
                        .onTap = [&c, this, rowIds] { exportChallengePack(c, this, rowIds); }},
                       this);
  line->addWidget(pack_);

  delete_ = new ToolIcon(c,
                         {.icon = QStringLiteral("delete"),
                          .tooltip = QStringLiteral("Delete All"),
                          .onTap =
                              [&c, rowIds] {
                                // Not awaited: the selection empties at once and the row goes.
                                TaskActionCommands::deleteSelection(c, rowIds);
                              },
                          .danger = true},
                         this);
  line->addWidget(delete_);

  // The group every selected task carries, recomputed on every change of the tasks.
  const auto groupCell = sharedGroupIdProvider(groupSelectionKey(ids_));
  // The subscription handles later changes, and the direct call after it sets the button's first
  // state without depending on a notification. Both use the same key, built from ids_, so they
  // look at the same cell.
  groupWatch_ = c.subscribe(groupCell, [this](const auto&) { showGroup(); });
  showGroup();
}

// Picks the button's action from the shared group id. If the selected tasks all carry "g1", the
// button becomes an active "Ungroup" for "g1"; if there is no common group, the id is empty and it
// becomes "Group" for the selected ids.
void MultiBlockActions::showGroup() {
  Container& c = container_;
  const auto& shared = c.read(sharedGroupIdProvider(groupSelectionKey(ids_)));
  // Until the first value arrives the selection counts as not grouped.
  const std::optional<QString> groupId =
      shared.hasValue() ? shared.value() : std::optional<QString>();
  if (groupId) {
    // Copied into the handler because the cell's value can change before the tap. The tap then
    // ungroups the id the button was showing.
    const QString id = *groupId;
    group_->setOptions({.icon = QStringLiteral("link_off"),
                        .tooltip = QStringLiteral("Ungroup"),
                        .onTap =
                            [&c, id] {
                              reportMultiWrite(c.read(taskRepositoryProvider)->splits().ungroup(id),
                                               "could not ungroup the tasks");
                            },
                        .active = true});
    return;
  }
  const QStringList ids = ids_;
  group_->setOptions(
      {.icon = QStringLiteral("workspaces"),
       .tooltip = QStringLiteral("Group"),
       .onTap = [&c, ids] {
         const auto grouped = c.read(taskRepositoryProvider)->splits().groupBlocks(ids);
         if (!grouped)
           printDiagnostic(QStringLiteral("could not group the tasks"), grouped.error());
       }});
}

// Opens the name popover and creates the routine once a name is submitted. The popover has closed
// itself by then, so a failure is only printed, and the selection stays so that the user can try
// again. On success the selection is cleared, which is why the row is tracked by a guarded
// pointer: it may have gone while the popover was open.
void MultiBlockActions::makeRoutine() {
  Container& c = container_;
  const QStringList ids = ids_;
  QPointer<MultiBlockActions> row(this);
  auto* popover =
      new RoutineNamePopover(c, static_cast<int>(ids.size()), [&c, ids, row](const QString& name) {
        const auto made = c.read(taskRepositoryProvider)->habits().createStack(name, ids);
        if (!made) {
          printDiagnostic(QStringLiteral("could not make the routine"), made.error());
          return;
        }
        // Only while the toolbar is still on screen.
        if (row) c.read(selectionProvider).clear();
      });
  // Guards the focus call below: if the popover is already destroyed when showAbovePopover()
  // returns, the raw pointer must not be used.
  const QPointer<RoutineNamePopover> shown(popover);
  showAbovePopover(c, routine_, popover, ToolbarStyle::kRoutinePopoverHeight);
  // The field takes the focus once the popover is open.
  if (shown) shown->nameField()->setFocus();
}

}  // namespace nolvex
