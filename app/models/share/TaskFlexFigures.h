#pragma once
// What a finished task's share card states: the header date, the title, the big figure by the
// task's kind and the small figures; and the file-safe name the card saves under.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "models/task/TaskEnums.h"

namespace nolvex {

struct TaskBlock;

// The big figure: a number with its unit and caption, or a rating of stars.
struct TaskFlexHero {
  TaskFlexHeroKind kind = TaskFlexHeroKind::done;
  QString number;
  QString unit;
  QString caption;
  // 0 to 5 for the stars.
  int stars = 0;
  bool operator==(const TaskFlexHero&) const = default;
};

struct TaskFlexStat {
  QString value;
  QString caption;
  bool operator==(const TaskFlexStat&) const = default;
};

struct TaskFlexFigures {
  // The completion date, empty when the task was never completed.
  QString date;
  // The icon (an emoji) when the task has one.
  QString icon;
  // The trimmed title, or "Untitled".
  QString title;
  TaskFlexHero hero;
  std::vector<TaskFlexStat> stats;
};

TaskFlexFigures taskFlexFigures(const TaskBlock& task);

// The label of a priority on the card; empty for none.
QString taskFlexPriorityLabel(TaskPriority priority);

// The text with \ / : * ? " < > | each replaced by "-"; blanks and the rest stay.
QString fileSafe(const QString& text);

// The name a task's card saves under: its file-safe trimmed title, or "nolvex-flex".
QString taskFlexFilePrefix(const TaskBlock& task);

}  // namespace nolvex
