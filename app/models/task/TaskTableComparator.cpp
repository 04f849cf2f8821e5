#include "models/task/TaskTableComparator.h"

#include "models/task/TaskBlockX.h"

namespace nolvex {

namespace {

template <class T>
int compareValues(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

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

int compareFields(const TaskBlock& a, const TaskBlock& b, const QString& name) {
  const auto first = TaskBlockX::property(a, name);
  const auto second = TaskBlockX::property(b, name);
  if (first && second) {
    const auto x = first->asNumber();
    const auto y = second->asNumber();
    if (x && y) return compareValues(*x, *y);
  }
  return compareValues(first ? first->value : QString(), second ? second->value : QString());
}

}  // namespace

TaskComparison taskTableComparator(const QString& columnKey, bool ascending) {
  const auto directed = [ascending](int order) { return ascending ? order : -order; };
  if (columnKey.startsWith(QLatin1String("prop:"))) {
    const QString name = columnKey.mid(5);
    return
        [=](const TaskBlock& a, const TaskBlock& b) { return directed(compareFields(a, b, name)); };
  }
  if (columnKey == QLatin1String("title")) {
    return [=](const TaskBlock& a, const TaskBlock& b) {
      return directed(compareValues(a.title.toLower(), b.title.toLower()));
    };
  }
  if (columnKey == QLatin1String("due")) {
    return [=](const TaskBlock& a, const TaskBlock& b) {
      if (!a.dueAt || !b.dueAt) return compareValues(!a.dueAt.has_value(), !b.dueAt.has_value());
      return directed(compareValues(*a.dueAt, *b.dueAt));
    };
  }
  if (columnKey == QLatin1String("priority")) {
    return [=](const TaskBlock& a, const TaskBlock& b) {
      return directed(compareValues(static_cast<int>(TaskBlockX::taskPriority(a)),
                                    static_cast<int>(TaskBlockX::taskPriority(b))));
    };
  }
  if (columnKey == QLatin1String("state")) {
    return [=](const TaskBlock& a, const TaskBlock& b) {
      return directed(compareValues(stateRank(a), stateRank(b)));
    };
  }
  return [=](const TaskBlock& a, const TaskBlock& b) {
    return directed(compareValues(a.start, b.start));
  };
}

}  // namespace nolvex
