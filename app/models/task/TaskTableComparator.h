#pragma once
// The order of the task table: each task's key under one column key ("title", "due", "priority",
// "state", "start", or "prop:" and a field name), and the sort and comparison built on it.

#include <QString>
#include <functional>
#include <vector>

#include "data/tables/TaskBlocks.h"

namespace nolvex {

// One task's place under one column. Keys compare by group (never reversed: tasks without a due
// date stay last), then kind (numbers before texts in a field column), then number, then text,
// which is a total order whatever the values, as a sort requires.
struct TaskTableKey {
  int group = 0;
  int kind = 0;
  double number = 0;
  QString text;
};

// An unknown key sorts by start.
TaskTableKey taskTableKey(const TaskBlock& task, const QString& columnKey);
// Negative, zero or positive as a sorts before, with or after b; descending reverses all but the
// group.
int compareTaskTableKeys(const TaskTableKey& a, const TaskTableKey& b, bool ascending);

// Negative, zero or positive as a sorts before, with or after b.
using TaskComparison = std::function<int(const TaskBlock& a, const TaskBlock& b)>;
TaskComparison taskTableComparator(const QString& columnKey, bool ascending);

// Sorts in place, each key computed once; tasks that compare equal keep their order.
void sortForTable(std::vector<TaskBlock>& tasks, const QString& columnKey, bool ascending);

}  // namespace nolvex
