#pragma once
// What the action row of the selected tasks shows: which row, and each control's look, as a plain
// value computed from the task, now, the unlocked id, the timeline tool and the selection, so
// that the row can compare it with the last one and leave its widgets alone when nothing changed.

#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/task/TaskEnums.h"
#include "state/timeline/TimelineModeCells.h"

namespace nolvex {

struct TarpinColors;
struct TaskBlock;

enum class TaskActionRowKind {
  // Several tasks: the multi-selection row's place.
  multi,
  full,
  locked,
  unscheduled,
  hardLocked
};

enum class TaskAction {
  duplicate,
  pageLayout,
  canvas,
  compactCanvas,
  homework,
  gaps,
  theme,
  priority,
  deadline,
  repeat,
  weekdays,
  weeklyTarget,
  neverExpires,
  tomorrow,
  unschedule,
  complete,
  incomplete,
  reopen,
  remove,
  // The muted icon and label that open the special rows.
  note,
  countdown,
  edit,
  seal,
  adaptiveReview,
  putOnTimeline,
  schedule,
  duplicateToNow
};

enum class TaskControlKind {
  // The toolbar's square icon button.
  icon,
  // The bordered square that opens a menu (priority, deadline).
  bordered,
  // An icon and a label in the accent colour on a light accent fill.
  pill,
  // A muted icon and label.
  note,
  // Text with equal-width figures in the control's colour.
  countdown,
  // An empty place kept for a control built elsewhere.
  slot
};

// The three looks of the bordered buttons.
enum class BorderedLook { disabled, neutral, coloured };

struct TaskActionControl {
  TaskAction action = TaskAction::duplicate;
  TaskControlKind kind = TaskControlKind::icon;
  QString icon;
  QString tooltip;
  QString label;
  bool enabled = false;
  bool active = false;
  bool danger = false;
  // The tint of an icon button, the text colour of a countdown, the state colour of a bordered
  // button.
  std::optional<QRgb> color;
  BorderedLook look = BorderedLook::disabled;

  bool operator==(const TaskActionControl&) const = default;
};

struct TaskActionRowModel {
  TaskActionRowKind kind = TaskActionRowKind::full;
  QStringList selectedIds;
  // The one selected id.
  std::optional<QString> taskId;
  QList<TaskActionControl> controls;

  const TaskActionControl* control(TaskAction action) const;
  // The same kinds of control in the same order: the widgets can be updated in place.
  bool sameShape(const TaskActionRowModel& other) const;

  bool operator==(const TaskActionRowModel&) const = default;
};

struct TaskActionInputs {
  QStringList selectedIds;
  // The selected task's row; none until it arrives, or when it is gone.
  const TaskBlock* task = nullptr;
  QDateTime now;
  std::optional<QString> unlockedId;
  TimelineTool tool = TimelineTool::select;
};

// The row, first match wins: several ids, unscheduled, hard-locked, locked (a tenth gone or
// completed, and not unlocked), else the full row.
TaskActionRowKind taskActionRowKindFor(const TaskActionInputs& inputs);
TaskActionRowModel taskActionRowFor(const TaskActionInputs& inputs, const TarpinColors& colors);

// The locked row's countdown: the time left to the end, or past it.
struct TaskCountdown {
  QString text;
  bool overdue = false;
};
TaskCountdown taskCountdownFor(const QDateTime& end, const QDateTime& now);

// The icon of each priority; its colour and label are priorityColor and TaskPriorityX::label.
QString priorityIconName(TaskPriority priority);
// The priority button of a task, or of none.
TaskActionControl priorityControlFor(const TaskBlock* task);
// The deadline button of a task, or of none, at the time.
TaskActionControl deadlineControlFor(const TaskBlock* task, const QDateTime& now,
                                     const TarpinColors& colors);
TaskActionControl neverExpiresControlFor(const TaskBlock* task);

inline constexpr QRgb kOverdueColor = 0xFFFF3D00;
inline constexpr QRgb kIncompleteTint = 0xFFF0A93E;

}  // namespace nolvex
