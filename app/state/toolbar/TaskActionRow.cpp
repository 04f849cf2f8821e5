/*
 * Decides which controls the task row offers for the current selection and how each of them looks.
 * taskActionRowFor first has taskActionRowKindFor pick the kind of row, then calls the builder for
 * that kind, which appends its controls in order. Builders share small helpers, so a button such
 * as the deadline is made the same way in each row that has it. No state is kept here: the time,
 * the selection and the task all come in with the inputs.
 */
#include "state/toolbar/TaskActionRow.h"

#include <chrono>

#include "data/tables/TaskBlocks.h"
#include "models/inspector/InspectorLock.h"
#include "models/task/PriorityColors.h"
#include "models/task/TaskBlockX.h"
#include "theme/TarpinColors.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"

namespace nolvex {
namespace {

// Sets only the action and the kind; icon, texts and the enabled flag keep their defaults.
TaskActionControl slotFor(TaskAction action) {
  return {.action = action, .kind = TaskControlKind::slot};
}

TaskActionControl iconControl(TaskAction action, const char* icon, const char* tooltip,
                              bool enabled) {
  // Some tooltips hold characters outside ASCII, such as the dash in the landmark text, so the
  // bytes have to be read as UTF-8.
  return {.action = action,
          .kind = TaskControlKind::icon,
          .icon = QString::fromUtf8(icon),
          .tooltip = QString::fromUtf8(tooltip),
          .enabled = enabled};
}

TaskActionControl pillControl(TaskAction action, const char* icon, const char* label) {
  return {.action = action,
          .kind = TaskControlKind::pill,
          .icon = QString::fromUtf8(icon),
          .label = QString::fromUtf8(label),
          .enabled = true};
}

TaskActionControl noteControl(const char* icon, const char* label) {
  return {.action = TaskAction::note,
          .kind = TaskControlKind::note,
          .icon = QString::fromUtf8(icon),
          .label = QString::fromUtf8(label)};
}

// The buttons that open the task's page layout, its canvas in two sizes, and its homework.
void addPageButtons(QList<TaskActionControl>& out) {
  out << slotFor(TaskAction::pageLayout) << slotFor(TaskAction::canvas)
      << slotFor(TaskAction::compactCanvas) << slotFor(TaskAction::homework);
}

void addRepeatControls(QList<TaskActionControl>& out) {
  out << slotFor(TaskAction::repeat) << slotFor(TaskAction::weekdays)
      << slotFor(TaskAction::weeklyTarget);
}

TaskActionControl tomorrowControl(const TaskBlock* task, std::optional<BlockState> state) {
  // A task of no length, with start equal to end, is refused even when active. Without a task the
  // state is none, which equals neither value.
  const bool enabled = task && task->end > task->start &&
                       (state == BlockState::active || state == BlockState::upcoming);
  return iconControl(TaskAction::tomorrow, "bedtime", "Tomorrow", enabled);
}

TaskActionControl completeControl(bool enabled, const TarpinColors& colors) {
  TaskActionControl c = iconControl(TaskAction::complete, "check", "Complete", enabled);
  c.color = colors.success;
  return c;
}

TaskActionControl incompleteControl(bool enabled) {
  TaskActionControl c = iconControl(TaskAction::incomplete, "close", "Incomplete", enabled);
  c.color = kIncompleteTint;
  return c;
}

TaskActionControl deleteControl(bool enabled) {
  TaskActionControl c = iconControl(TaskAction::remove, "delete_outline", "Delete", enabled);
  c.danger = true;
  return c;
}

TaskActionControl gapsControl(TimelineTool tool, bool enabled) {
  TaskActionControl c = iconControl(TaskAction::gaps, "more_time", "Gaps", enabled);
  c.active = tool == TimelineTool::gapFinder;
  return c;
}

// Works with or without a loaded task. With one id selected but no task yet, duplicate, gaps and
// delete are already enabled, while controls that depend on the task's state or fields stay
// disabled.
QList<TaskActionControl> fullRow(const TaskActionInputs& in, const TarpinColors& colors) {
  const TaskBlock* task = in.task;
  // An empty state makes every == test below false but every != test true, so each != is paired
  // with a check that the task or state exists.
  const std::optional<BlockState> state =
      task ? std::optional<BlockState>(TaskBlockX::blockState(*task)) : std::nullopt;
  // The id alone is enough for some actions, before the task's row has arrived.
  const bool idKnown = in.selectedIds.size() == 1;
  QList<TaskActionControl> out;
  out << iconControl(TaskAction::duplicate, "content_copy", "Duplicate", idKnown);
  addPageButtons(out);
  out << gapsControl(in.tool, idKnown) << slotFor(TaskAction::theme) << priorityControlFor(task)
      << deadlineControlFor(task, in.now, colors);
  addRepeatControls(out);
  // For a single selected task, an upcoming state enables unschedule, complete and incomplete but
  // not reopen. An active one enables complete, incomplete and reopen, and a completed one only
  // reopen out of these four.
  out << neverExpiresControlFor(task) << tomorrowControl(task, state)
      << iconControl(TaskAction::unschedule, "inbox", "Unschedule",
                     idKnown && state == BlockState::upcoming)
      << completeControl(task && state != BlockState::completed, colors)
      << incompleteControl(state == BlockState::upcoming || state == BlockState::active)
      << iconControl(TaskAction::reopen, "replay", "Reopen",
                     idKnown && state && state != BlockState::upcoming);
  // A task that has run a tenth of its time, shown here because its lock was lifted, keeps it.
  if (!task || TaskBlockX::elapsedFraction(*task, in.now) < kLockElapsedFraction) {
    // Going by the tenth named above, a task from 10:00 to 11:00 loses this control at 10:06.
    // Without a task the control is present, and enabled as soon as something is selected.
    out << deleteControl(!in.selectedIds.isEmpty());
  }
  return out;
}

QList<TaskActionControl> lockedRow(const TaskActionInputs& in, const TarpinColors& colors) {
  // The task must not be null here; taskActionRowKindFor gives the locked kind only after it has
  // found one.
  const TaskBlock& task = *in.task;
  const BlockState state = TaskBlockX::blockState(task);
  // Text and colour both come from this one result, so they agree on whether the task is overdue.
  const TaskCountdown countdown = taskCountdownFor(task.end, in.now);
  QList<TaskActionControl> out;
  TaskActionControl lock = noteControl("lock", "");
  out << lock;
  out << TaskActionControl{.action = TaskAction::countdown,
                           .kind = TaskControlKind::countdown,
                           .label = countdown.text,
                           .color = countdown.overdue ? kOverdueColor : colors.textSecondary};
  out << pillControl(TaskAction::edit, "edit", "Edit");
  addPageButtons(out);
  // This slot comes and goes with completion, so sameShape reports a difference when the state
  // changes.
  if (state == BlockState::completed) out << slotFor(TaskAction::seal);
  out << slotFor(TaskAction::adaptiveReview);
  addRepeatControls(out);
  // Complete and incomplete are enabled whatever the state, unlike in fullRow; tomorrow still
  // depends on it.
  out << tomorrowControl(&task, state) << completeControl(true, colors) << incompleteControl(true);
  return out;
}

// The kind is read from the task itself, so a task is present whenever this row is built. That is
// why schedule, gaps and delete are enabled without a check.
QList<TaskActionControl> unscheduledRow(const TaskActionInputs& in, const TarpinColors& colors) {
  QList<TaskActionControl> out;
  out << noteControl("inbox", "Not scheduled yet")
      << pillControl(TaskAction::putOnTimeline, "update", "Put on the timeline")
      << iconControl(TaskAction::schedule, "edit_calendar", "Schedule", true)
      << gapsControl(in.tool, true) << slotFor(TaskAction::theme) << priorityControlFor(in.task)
      << deadlineControlFor(in.task, in.now, colors);
  addPageButtons(out);
  out << deleteControl(true);
  return out;
}

// Nothing here depends on the task, so no inputs are taken. There is no edit pill, the control
// that lifts the lock in the locked row.
QList<TaskActionControl> hardLockedRow() {
  QList<TaskActionControl> out;
  out << noteControl("lock_clock", "Closed \u2014 a day past its end")
      << pillControl(TaskAction::duplicateToNow, "content_copy", "Duplicate to now")
      << slotFor(TaskAction::pageLayout);
  return out;
}

}  // namespace

// Gives the first match, or null when the row lacks the action. The pointer aims into controls, so
// it holds only while the model lives and its list is unchanged.
const TaskActionControl* TaskActionRowModel::control(TaskAction action) const {
  for (const TaskActionControl& c : controls) {
    if (c.action == action) return &c;
  }
  return nullptr;
}

// Compares action and kind position by position and ignores texts, colours and enabled flags. A
// countdown whose text changes keeps the shape, while an added or reordered control does not.
bool TaskActionRowModel::sameShape(const TaskActionRowModel& other) const {
  // Has to come first, since the loop indexes both lists by the size of this one.
  if (controls.size() != other.controls.size()) return false;
  for (qsizetype i = 0; i < controls.size(); ++i) {
    if (controls[i].action != other.controls[i].action ||
        controls[i].kind != other.controls[i].kind) {
      return false;
    }
  }
  return true;
}

// The order of the tests decides the result. Several selected ids win over any task, a missing
// task gives the full row, even with nothing selected, and an unscheduled task is settled before
// the lock rule is asked.
TaskActionRowKind taskActionRowKindFor(const TaskActionInputs& in) {
  if (in.selectedIds.size() > 1) return TaskActionRowKind::multi;
  const TaskBlock* task = in.task;
  if (!task) return TaskActionRowKind::full;
  if (task->unscheduled) return TaskActionRowKind::unscheduled;
  // The inspector's lock rule, so that one "Edit" lifts the lock in both alike.
  const InspectorLock lock = inspectorLockFor(*task, in.now, in.unlockedId, false);
  // Tested before locked, so a task that is both gets the closed row.
  if (lock.hardLocked) return TaskActionRowKind::hardLocked;
  return lock.locked ? TaskActionRowKind::locked : TaskActionRowKind::full;
}

TaskActionRowModel taskActionRowFor(const TaskActionInputs& in, const TarpinColors& colors) {
  TaskActionRowModel model;
  model.kind = taskActionRowKindFor(in);
  model.selectedIds = in.selectedIds;
  // Taken from the selection and not from the task, so it is set even before the task's row has
  // arrived.
  if (in.selectedIds.size() == 1) model.taskId = in.selectedIds.front();
  switch (model.kind) {
    case TaskActionRowKind::multi:
      // Leaves the controls empty; only the kind and the ids are filled in.
      break;
    case TaskActionRowKind::full:
      model.controls = fullRow(in, colors);
      break;
    case TaskActionRowKind::locked:
      model.controls = lockedRow(in, colors);
      break;
    case TaskActionRowKind::unscheduled:
      model.controls = unscheduledRow(in, colors);
      break;
    case TaskActionRowKind::hardLocked:
      model.controls = hardLockedRow();
      break;
  }
  return model;
}

TaskCountdown taskCountdownFor(const QDateTime& end, const QDateTime& now) {
  const qint64 ms = now.msecsTo(end);
  // At the exact end ms is 0 and still counts as time left; one millisecond later it is overdue.
  if (ms < 0) {
    // The sign is dropped before formatting: an end 90 seconds ago gives ms = -90000, and 90000 is
    // formatted.
    return {formatDuration(std::chrono::milliseconds(-ms)) + QStringLiteral(" overdue"), true};
  }
  return {formatDuration(std::chrono::milliseconds(ms)) + QStringLiteral(" left"), false};
}

QString priorityIconName(TaskPriority priority) {
  switch (priority) {
    case TaskPriority::none:
      return QStringLiteral("outlined_flag");
    case TaskPriority::low:
      return QStringLiteral("keyboard_arrow_down");
    case TaskPriority::medium:
      return QStringLiteral("remove");
    case TaskPriority::high:
      return QStringLiteral("keyboard_double_arrow_up");
    case TaskPriority::anyhow:
      return QStringLiteral("local_fire_department");
  }
  // Reached only by a value that matches no enumerator, which then looks like no priority.
  return QStringLiteral("outlined_flag");
}

TaskActionControl priorityControlFor(const TaskBlock* task) {
  const TaskPriority priority = task ? TaskBlockX::taskPriority(*task) : TaskPriority::none;
  TaskActionControl c{.action = TaskAction::priority,
                      .kind = TaskControlKind::bordered,
                      .icon = priorityIconName(priority),
                      .tooltip = TaskPriorityX::label(priority),
                      .enabled = task != nullptr,
                      .color = priorityColor(priority)};
  // The missing task is tested first because its priority was set to none above and would
  // otherwise look neutral instead of disabled.
  c.look = !task                            ? BorderedLook::disabled
           : priority == TaskPriority::none ? BorderedLook::neutral
                                            : BorderedLook::coloured;
  return c;
}

TaskActionControl deadlineControlFor(const TaskBlock* task, const QDateTime& now,
                                     const TarpinColors& colors) {
  // Both flags are false without a task, so the button falls back to the plain event icon and the
  // "Set a deadline" tooltip.
  const bool pastDue = task && TaskBlockX::isPastDue(*task, now);
  const bool hasDeadline = task && task->dueAt.has_value();
  TaskActionControl c{.action = TaskAction::deadline,
                      .kind = TaskControlKind::bordered,
                      .icon = pastDue ? QStringLiteral("event_busy") : QStringLiteral("event"),
                      .enabled = task != nullptr,
                      .color = pastDue ? colors.danger : colors.accent};
  if (hasDeadline) {
    // hasDeadline has already established that the task and its dueAt exist, so both can be
    // dereferenced.
    c.tooltip = QStringLiteral("Due ") + formatDate(*task->dueAt);
    if (pastDue) c.tooltip += QString::fromUtf8(" \u00B7 overdue");
  } else {
    c.tooltip = QStringLiteral("Set a deadline");
  }
  // A deadline still ahead is coloured as well, with the accent; a passed one differs by its
  // danger colour and icon.
  c.look = !task         ? BorderedLook::disabled
           : hasDeadline ? BorderedLook::coloured
                         : BorderedLook::neutral;
  return c;
}

TaskActionControl neverExpiresControlFor(const TaskBlock* task) {
  // The icon, the tooltip and the active mark all follow this one flag, so they change together.
  const bool on = task && task->neverExpires;
  TaskActionControl c =
      iconControl(TaskAction::neverExpires, on ? "all_inclusive" : "hourglass_empty",
                  on ? "A landmark \u2014 never goes overdue. Tap to give it a deadline again"
                     : "Never let this go overdue",
                  task != nullptr);
  c.active = on;
  return c;
}

}  // namespace nolvex
