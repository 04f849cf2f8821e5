#pragma once
// The columns of the kanban board: tasks sorted into titled columns for one grouping.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "data/SharedTaskList.h"
#include "data/tables/TaskBlocks.h"
#include "models/shell/ShellEnums.h"

namespace nolvex {

struct BoardColumn {
  QString title;
  // A count, a date or a weekday, shown small under the title.
  QString subtitle;
  // In display order.
  std::vector<TaskBlock> tasks;
  bool emphasised = false;

  bool operator==(const BoardColumn&) const = default;
};

// "Unscheduled" first when any task waits in the tray, then the grouping's columns of the
// scheduled tasks. Day columns count calendar days from today (the local date), so tomorrow is
// "Tomorrow" also across a change of the clocks. The field name matters only when grouping by
// field.
std::vector<BoardColumn> buildBoardColumns(const SharedTaskList& tasks,
                                           BoardGrouping grouping,
                                           const std::optional<QString>& fieldName, QDate today);

}  // namespace nolvex
