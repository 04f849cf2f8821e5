#pragma once
// The rows of the task table: the tasks in the order of the table sort, with sealed tasks kept
// in place but sorted and shown without their content.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <vector>

#include "data/SharedTaskList.h"
#include "data/tables/TaskBlocks.h"
#include "state/shell/WorkspaceCells.h"

namespace nolvex {

// Sealed at the time and not opened with its code during this run.
bool hiddenBySeal(const TaskBlock& task, const QDateTime& now, const QSet<QString>& unsealedIds);

// The task as the table may show it: a hidden task loses its title, icon, tags and fields.
TaskBlock tableFace(const TaskBlock& task, const QDateTime& now, const QSet<QString>& unsealedIds);

// The tasks' table faces sorted for the column and direction; equal rows keep their order.
std::vector<TaskBlock> tableRows(const SharedTaskList& tasks, const TableSort& sort,
                                 const QDateTime& now, const QSet<QString>& unsealedIds);

}  // namespace nolvex
