/*
 * Keeps a row of controls in step with the selection. A change in a watched cell or a clock tick
 * leads to refresh, which gathers the inputs, has taskActionRowFor turn them into a row model and
 * hands that to apply; apply then leaves the row alone, updates single controls in place or
 * rebuilds it. The widgets in widgets_ stand in the same order as the controls in model_, and the
 * in-place update rests on that. Taps come back through run, which takes the task id from model_
 * at the moment of the tap. followSelection has to come before refresh, because currentTask reads
 * the id it stores.
 */
#include "widgets/toolbar/BlockActions.h"

#include <QFont>
#include <QHBoxLayout>

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "state/repository/TaskCells.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineClock.h"
#include "state/timeline/TimelineModeCells.h"
#include "theme/ThemeColors.h"
#include "widgets/common/RetireWidget.h"
#include "widgets/common/TabularFigures.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/home/CompletionRatingDialog.h"
#include "widgets/toolbar/DueDateButton.h"
#include "widgets/toolbar/LeadAwayButtons.h"
#include "widgets/toolbar/MultiBlockActions.h"
#include "widgets/toolbar/PageLayoutPopover.h"
#include "widgets/toolbar/PriorityMenu.h"
#include "widgets/toolbar/RepeatControls.h"
#include "widgets/toolbar/SealPopover.h"
#include "widgets/toolbar/TaskActionCommands.h"
#include "widgets/toolbar/ThemeButton.h"
#include "widgets/toolbar/ToolbarNote.h"
#include "widgets/toolbar/ToolbarPill.h"
#include "widgets/toolbar/ToolbarStyle.h"
#include "widgets/toolbar/WeekdaySetPopover.h"

namespace nolvex {
namespace {

// These names become the last part of each control's object name in rebuild, so changing one
// changes how the widget is looked up by name. TaskAction::remove is the one whose name differs
// from its enumerator: it gives "BlockAction.delete".
QString blockActionName(TaskAction action) {
  switch (action) {
    case TaskAction::duplicate:
      return QStringLiteral("duplicate");
    case TaskAction::pageLayout:
      return QStringLiteral("pageLayout");
    case TaskAction::canvas:
      return QStringLiteral("canvas");
    case TaskAction::compactCanvas:
      return QStringLiteral("compactCanvas");
    case TaskAction::homework:
      return QStringLiteral("homework");
    case TaskAction::gaps:
      return QStringLiteral("gaps");
    case TaskAction::theme:
      return QStringLiteral("theme");
    case TaskAction::priority:
      return QStringLiteral("priority");
    case TaskAction::deadline:
      return QStringLiteral("deadline");
    case TaskAction::repeat:
      return QStringLiteral("repeat");
    case TaskAction::weekdays:
      return QStringLiteral("weekdays");
    case TaskAction::weeklyTarget:
      return QStringLiteral("weeklyTarget");
    case TaskAction::neverExpires:
      return QStringLiteral("neverExpires");
    case TaskAction::tomorrow:
      return QStringLiteral("tomorrow");
    case TaskAction::unschedule:
      return QStringLiteral("unschedule");
    case TaskAction::complete:
      return QStringLiteral("complete");
    case TaskAction::incomplete:
      return QStringLiteral("incomplete");
    case TaskAction::reopen:
      return QStringLiteral("reopen");
    case TaskAction::remove:
      return QStringLiteral("delete");
    case TaskAction::note:
      return QStringLiteral("note");
    case TaskAction::countdown:
      return QStringLiteral("countdown");
    case TaskAction::edit:
      return QStringLiteral("edit");
    case TaskAction::seal:
      return QStringLiteral("seal");
    case TaskAction::adaptiveReview:
      return QStringLiteral("adaptiveReview");
    case TaskAction::putOnTimeline:
      return QStringLiteral("putOnTimeline");
    case TaskAction::schedule:
      return QStringLiteral("schedule");
    case TaskAction::duplicateToNow:
      return QStringLiteral("duplicateToNow");
  }
  // Reached only by a value outside the cases above; the switch has no default, so a compiler can
  // warn when a new action lacks a name.
  return QStringLiteral("control");
}

// A place kept for a control built elsewhere: hidden, so that it takes no gap in the row.
QWidget* emptyBlockActionPlace(const QString& name) {
  // Made without a parent: adding it to the row's layout gives it one. The explicit hide outlasts
  // that step, so showing the row does not show the place.
  auto* place = new QWidget;
  place->setObjectName(name);
  place->setFixedSize(0, 0);
  place->hide();
  return place;
}

}  // namespace

BlockActions::BlockActions(Container& container, QWidget* parent)
    : QWidget(parent), container_(container), line_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("BlockActions"));
  line_->setContentsMargins(0, 0, 0, 0);
  line_->setSpacing(ToolbarStyle::kClusterGap);
  auto again = [this](const auto&) { refresh(); };
  // The watched row moves to the new task first. Refreshing before that would pair the new
  // selected ids with the previous task.
  container_.listen(selectionProvider, this, [this](const auto&) {
    followSelection();
    refresh();
  });
  container_.listen(unlockedActiveTaskIdProvider, this, again);
  container_.listen(timelineToolProvider, this, again);
  container_.listen(themeColorsProvider, this, again);
  // This watch is held in a member, unlike the listeners above, which are tied to this widget. The
  // tick is needed because the row model depends on the current time as well as on the cells.
  clockWatch_ = container_.subscribe(timelineClockProvider, again);
  followSelection();
  refresh();
}

void BlockActions::followSelection() {
  const std::optional<QString> id = container_.read(selectionProvider).state().soleId();
  // A selection change that leaves the sole id as it was keeps the running subscription.
  if (id == watchedId_) return;
  watchedId_ = id;
  // There is one row subscription at a time: assigning here replaces the previous task's, and an
  // empty one stands in when the selection has no sole task.
  rowWatch_ =
      id ? container_.subscribe(blockStreamProvider(*id), [this](const auto&) { refresh(); })
         : Subscription();
}

// Gives a copy of the watched task's row, or none when no sole task is selected, the row has no
// value yet, or the task is missing or in the trash. Callers thus need a single check for all of
// these.
std::optional<TaskBlock> BlockActions::currentTask() const {
  if (!watchedId_) return std::nullopt;
  const auto& row = container_.read(blockStreamProvider(*watchedId_));
  // A task in the trash counts as gone.
  if (!row.hasValue() || !row.value() || row.value()->deleted) return std::nullopt;
  return row.value();
}

void BlockActions::refresh() {
  const std::optional<TaskBlock> task = currentTask();
  TaskActionInputs in;
  in.selectedIds = container_.read(selectionProvider).state().ids();
  // The pointer refers to the local copy above and is valid only until refresh returns, so a
  // control that is shown the task must not hold on to the pointer.
  in.task = task ? &*task : nullptr;
  // The planner's clock, which the one-second tick reads too, as the inspector does: both agree on
  // the lock at every moment.
  in.now = container_.read(clockProvider)->now();
  in.unlockedId = container_.read(unlockedActiveTaskIdProvider);
  in.tool = container_.read(timelineToolProvider);
  apply(taskActionRowFor(in, container_.read(themeColorsProvider).state()));
  // The controls that draw from the row itself follow every change of it.
  for (QWidget* widget : std::as_const(widgets_)) {
    // This loop runs after apply, so controls made by a rebuild get their task in the same pass.
    // It also runs when the model was unchanged, since the row may have changed in a field the
    // model does not carry. With no current task the controls are passed null.
    if (auto* bound = dynamic_cast<TaskBoundControl*>(widget)) bound->showTask(in.task);
  }
}

void BlockActions::apply(TaskActionRowModel model) {
  // The applied_ flag lets the first model through even if it equals the default one that model_
  // starts with.
  if (applied_ && model == model_) return;
  // The row of several tasks is built for its ids: a new selection builds a new one.
  const bool reshape =
      !applied_ || model.kind != model_.kind || !model.sameShape(model_) ||
      (model.kind == TaskActionRowKind::multi && model.selectedIds != model_.selectedIds);
  // The exchange comes after the reshape test, which needs the previous model in model_. The old
  // model is kept for the comparison control by control below.
  const TaskActionRowModel old = std::exchange(model_, std::move(model));
  applied_ = true;
  if (reshape) {
    rebuild();
    return;
  }
  // Only reached when the shape is unchanged, so widgets_[i] was made for the kind of control that
  // now stands at i.
  for (qsizetype i = 0; i < model_.controls.size(); ++i) {
    // The ids are compared as well as the control itself. Two tasks may have identical priority
    // controls, yet the button must be given the new task's id or its menu would go on with the
    // old one.
    if (model_.controls[i] == old.controls[i] && model_.taskId == old.taskId &&
        model_.selectedIds == old.selectedIds) {
      continue;
    }
    updateControl(widgets_[i], model_.controls[i]);
  }
}

// Empties the layout rather than going through widgets_, because the row of several tasks is in
// the layout but not in that list.
void BlockActions::rebuild() {
  // A control may be running the tap that changed the row: the old ones leave now and go once it
  // has returned.
  while (QLayoutItem* item = line_->takeAt(0)) {
    // The layout item does not own its widget, so the two are disposed of separately, and the
    // widget is read from the item before the item is deleted.
    retireWidget(item->widget());
    delete item;
  }
  widgets_.clear();
  if (model_.kind == TaskActionRowKind::multi) {
    // Left out of widgets_ on purpose: an extra entry at the front would shift each index against
    // model_.controls.
    auto* several = new MultiBlockActions(container_, model_.selectedIds);
    several->setObjectName(QString::fromUtf8(kMultiSelectionSlot));
    line_->addWidget(several);
    ++widgetsMade_;
  }
  for (const TaskActionControl& control : model_.controls) {
    QWidget* widget = makeControl(control);
    widget->setObjectName(QStringLiteral("BlockAction.") + blockActionName(control.action));
    // makeControl leaves taps, ids and colours unset; this call fills them in, through the same
    // path that later changes take.
    updateControl(widget, control);
    line_->addWidget(widget);
    widgets_ << widget;
  }
  adjustSize();
  updateGeometry();
}

// Makes the widget for a control's kind and never returns null, so rebuild can use the result
// unchecked. The count goes up for empty places too.
QWidget* BlockActions::makeControl(const TaskActionControl& control) {
  ++widgetsMade_;
  switch (control.kind) {
    case TaskControlKind::icon:
      return new ToolIcon(container_, {});
    case TaskControlKind::bordered:
      // Priority is the one action told apart here; a bordered control with another action becomes
      // a due date button.
      if (control.action == TaskAction::priority) return new PriorityButton(container_);
      return new DueDateButton(container_);
    case TaskControlKind::pill:
      return new ToolbarPill(container_, control.icon, control.label, {});
    case TaskControlKind::note:
      return new ToolbarNote(container_, control.icon, control.label);
    case TaskControlKind::countdown: {
      auto* label = new TabularLabel;
      QFont countdownFont = label->font();
      countdownFont.setPixelSize(ToolbarStyle::kCountdownTextPx);
      countdownFont.setWeight(QFont::DemiBold);
      label->setLabelFont(countdownFont);
      label->setContentsMargins(ToolbarStyle::kCountdownPadX, 0, ToolbarStyle::kCountdownPadX, 0);
      return label;
    }
    case TaskControlKind::slot:
      return makeSlotControl(control.action);
  }
  // Keeps a widget at this index even for a kind that no case handles.
  return emptyBlockActionPlace({});
}

QWidget* BlockActions::makeSlotControl(TaskAction action) {
  switch (action) {
    case TaskAction::canvas:
      return new OpenCanvasToolButton(container_, false);
    case TaskAction::compactCanvas:
      return new OpenCanvasToolButton(container_, true);
    case TaskAction::homework:
      return new HomeworkToolButton(container_);
    case TaskAction::theme:
      return new ThemeButton(container_);
    case TaskAction::repeat:
      return new RepeatStepper(container_);
    case TaskAction::weekdays:
      return new WeekdaySetButton(container_);
    case TaskAction::weeklyTarget:
      return new WeeklyTargetStepper(container_);
    case TaskAction::adaptiveReview:
      return new AdaptiveReviewButton(container_);
    case TaskAction::seal:
      return new SealButton(container_);
    case TaskAction::pageLayout:
      return new PageLayoutButton(container_);
    default:
      // A slot action without a widget of its own still takes an entry, which keeps the later
      // indexes aligned.
      return emptyBlockActionPlace({});
  }
}

// The casts below are unchecked: the widget must have been made by makeControl for a control of
// the same kind. rebuild and the shape test in apply see to that.
void BlockActions::updateControl(QWidget* widget, const TaskActionControl& control) {
  const TaskAction action = control.action;
  std::function<void()> onTap;
  // A disabled control gets an empty function. The action and the widget are captured by value,
  // and the widget serves as the anchor for what the tap opens. Only icon and pill controls
  // receive this function.
  if (control.enabled) onTap = [this, action, widget] { run(action, widget); };
  switch (control.kind) {
    case TaskControlKind::icon:
      static_cast<ToolIcon*>(widget)->setOptions({.icon = control.icon,
                                                  .tooltip = control.tooltip,
                                                  .onTap = std::move(onTap),
                                                  .active = control.active,
                                                  .danger = control.danger,
                                                  .tint = control.color});
      return;
    case TaskControlKind::bordered: {
      // With no single task the buttons get an empty id, which clears the one they held before.
      const QString id = model_.taskId.value_or(QString());
      if (auto* priority = qobject_cast<PriorityButton*>(widget)) priority->setTaskId(id);
      if (auto* deadline = qobject_cast<DueDateButton*>(widget)) deadline->setTaskId(id);
      static_cast<BorderedMenuButton*>(widget)->setControl(control);
      return;
    }
    case TaskControlKind::pill:
      static_cast<ToolbarPill*>(widget)->setContent(control.icon, control.label, std::move(onTap));
      return;
    case TaskControlKind::note:
      static_cast<ToolbarNote*>(widget)->setContent(control.icon, control.label);
      return;
    case TaskControlKind::countdown: {
      auto* label = static_cast<TabularLabel*>(widget);
      label->setText(control.label);
      // A missing colour becomes 0, which fromRgba reads as fully transparent, not as opaque
      // black.
      label->setColor(QColor::fromRgba(control.color.value_or(0)));
      return;
    }
    case TaskControlKind::slot:
      // Nothing to pass on here: slot controls that follow the task get it from the loop in
      // refresh.
      return;
  }
}

QWidget* BlockActions::controlWidget(TaskAction action) const {
  // Both lengths are checked because widgets_ is shorter than the controls while rebuild is
  // filling it.
  for (qsizetype i = 0; i < model_.controls.size() && i < widgets_.size(); ++i) {
    if (model_.controls[i].action == action) return widgets_[i];
  }
  return nullptr;
}

// Carries out the tap of an icon or pill control. It reads model_ now rather than when the control
// was made, so it acts on the task the row currently stands for.
void BlockActions::run(TaskAction action, QWidget* anchor) {
  // Two actions can do without a task id: gaps toggles a setting that takes no id, and remove can
  // work from the selected ids.
  if (!model_.taskId && action != TaskAction::remove && action != TaskAction::gaps) return;
  Container& c = container_;
  const QString id = model_.taskId.value_or(QString());
  switch (action) {
    case TaskAction::duplicate:
      TaskActionCommands::duplicate(c, id, false);
      return;
    case TaskAction::duplicateToNow:
      TaskActionCommands::duplicate(c, id, true);
      return;
    case TaskAction::gaps:
      TaskActionCommands::toggleGaps(c);
      return;
    case TaskAction::neverExpires: {
      // The flag is flipped from the row's present value, and nothing happens if the task has gone
      // in the meantime.
      const std::optional<TaskBlock> task = currentTask();
      if (task) TaskActionCommands::setNeverExpires(c, id, !task->neverExpires);
      return;
    }
    case TaskAction::tomorrow:
      TaskActionCommands::splitToTomorrow(c, id);
      return;
    case TaskAction::unschedule:
      TaskActionCommands::unschedule(c, id);
      return;
    case TaskAction::reopen:
      TaskActionCommands::reopen(c, id);
      return;
    case TaskAction::complete:
    case TaskAction::incomplete: {
      const std::optional<TaskBlock> task = currentTask();
      if (task) showCompletionRatingDialog(c, anchor, *task, action == TaskAction::complete);
      return;
    }
    case TaskAction::remove:
      // An unscheduled row deletes its one task by id; the other kinds delete the ids the model
      // was built with.
      if (model_.kind == TaskActionRowKind::unscheduled) {
        TaskActionCommands::deleteOne(c, id);
      } else {
        TaskActionCommands::deleteSelection(c, model_.selectedIds);
      }
      return;
    case TaskAction::edit:
      TaskActionCommands::unlock(c, id);
      return;
    case TaskAction::putOnTimeline:
      TaskActionCommands::schedule(c, id);
      return;
    case TaskAction::schedule:
      TaskActionCommands::pickWhen(c, this, id);
      return;
    default:
      return;
  }
}

}  // namespace nolvex
