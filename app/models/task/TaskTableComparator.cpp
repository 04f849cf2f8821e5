/*
 * Orders the rows of the task table by one column. A row is first reduced to a key of group, kind,
 * number and text, and only keys are compared, so columns of numbers, dates and texts share one
 * comparison. The comparator builds both keys at every call, while sortForTable builds them all
 * beforehand.
 */
#include "models/task/TaskTableComparator.h"

#include <algorithm>
#include <numeric>

#include "models/task/TaskBlockX.h"

namespace nolvex {

namespace {

enum FieldKind { kNumber = 0, kText = 1 };
enum DueGroup { kDated = 0, kUndated = 1 };

template <class T>
int compareValues(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The rank is the display order of the state column, not the enumeration's order: active comes
// ahead of upcoming, and partial ahead of completed.
int stateRank(const TaskBlock& row) {
  switch (TaskBlockX::blockState(row)) {
    case BlockState::active:
      return 0;
    case BlockState::upcoming:
      return 1;
    case BlockState::partial:
      return 2;
    case BlockState::completed:
      return 3;
    case BlockState::missed:
      return 4;
    case BlockState::cancelled:
      return 5;
  }
  return 1;
}

TaskTableKey numberKey(double number) {
  return TaskTableKey{0, kNumber, number, {}};
}

// A value that reads as a number sorts as one; any other value, or none, as its raw text.
TaskTableKey fieldKey(const TaskBlock& task, const QString& name) {
  const auto field = TaskBlockX::property(task, name);
  // A task without the field has an empty text key, so ascending it follows the numbers and
  // precedes the other texts.
  if (!field) return TaskTableKey{0, kText, 0, {}};
  if (const auto number = field->asNumber()) return numberKey(*number);
  return TaskTableKey{0, kText, 0, field->value};
}

double millisOf(const QDateTime& time) {
  return static_cast<double>(time.toMSecsSinceEpoch());
}

}  // namespace

TaskTableKey taskTableKey(const TaskBlock& task, const QString& columnKey) {
  if (columnKey.startsWith(QLatin1String("prop:"))) return fieldKey(task, columnKey.mid(5));
  if (columnKey == QLatin1String("title")) return TaskTableKey{0, kText, 0, task.title.toLower()};
  if (columnKey == QLatin1String("due")) {
    // The separate group keeps undated tasks behind dated ones in both directions; a number alone
    // would bring them to the front when the order is reversed.
    if (!task.dueAt) return TaskTableKey{kUndated, kNumber, 0, {}};
    return numberKey(millisOf(*task.dueAt));
  }
  if (columnKey == QLatin1String("priority")) {
    // The enumerator's position is the sort value, from none = 0 to anyhow = 4, so reordering the
    // enumeration would reorder this column.
    return numberKey(static_cast<int>(TaskBlockX::taskPriority(task)));
  }
  if (columnKey == QLatin1String("state")) return numberKey(stateRank(task));
  return numberKey(millisOf(task.start));
}

int compareTaskTableKeys(const TaskTableKey& a, const TaskTableKey& b, bool ascending) {
  // Returning here skips the reversal at the end, which applies to kind, number and text only.
  if (a.group != b.group) return compareValues(a.group, b.group);
  int order = compareValues(a.kind, b.kind);
  if (order == 0) order = compareValues(a.number, b.number);
  if (order == 0) order = compareValues(a.text, b.text);
  return ascending ? order : -order;
}

TaskComparison taskTableComparator(const QString& columnKey, bool ascending) {
  return [=](const TaskBlock& a, const TaskBlock& b) {
    return compareTaskTableKeys(taskTableKey(a, columnKey), taskTableKey(b, columnKey), ascending);
  };
}

void sortForTable(std::vector<TaskBlock>& tasks, const QString& columnKey, bool ascending) {
  std::vector<TaskTableKey> keys;
  keys.reserve(tasks.size());
  for (const TaskBlock& task : tasks) keys.push_back(taskTableKey(task, columnKey));
  // Positions are sorted instead of rows, so each key stays matched to its row while the order
  // changes.
  std::vector<size_t> order(tasks.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return compareTaskTableKeys(keys[a], keys[b], ascending) < 0;
  });
  std::vector<TaskBlock> sorted;
  sorted.reserve(tasks.size());
  // Each position occurs once in the order, so no row is moved from twice.
  for (size_t index : order) sorted.push_back(std::move(tasks[index]));
  tasks = std::move(sorted);
}

}  // namespace nolvex
