#pragma once
// The rows of the day plan: a task that did not happen yesterday, a task of today (the whole row
// is clickable) and a task waiting in the tray.

#include <QWidget>
#include <functional>

#include "data/tables/TaskBlocks.h"
#include "theme/TarpinColors.h"

namespace nolvex {

class Container;

// What a row's buttons and click ask the sheet to do with the row's task.
struct DayPlanRowActions {
  std::function<void(const TaskBlock&)> bringToToday;
  std::function<void(const TaskBlock&)> letGo;
  std::function<void(const TaskBlock&)> schedule;
  std::function<void(const TaskBlock&)> open;
};

// The task's colour dot, its title, "Today" and "Let go".
QWidget* dayPlanLeftoverRow(const TaskBlock& task, const TarpinColors& colors,
                            const DayPlanRowActions& actions, QWidget* parent);
// The start time, the title (struck through when completed) and the state's name.
QWidget* dayPlanTodayRow(const TaskBlock& task, const TarpinColors& colors,
                         const DayPlanRowActions& actions, QWidget* parent);
// An inbox icon, the title and "Schedule".
QWidget* dayPlanTrayRow(Container& container, const TaskBlock& task, const TarpinColors& colors,
                        const DayPlanRowActions& actions, QWidget* parent);

// The row's task id is kept in this property of each row.
inline constexpr char kDayPlanRowTaskId[] = "taskId";

}  // namespace nolvex
