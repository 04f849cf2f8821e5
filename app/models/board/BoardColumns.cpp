#include "models/board/BoardColumns.h"

#include <QHash>
#include <map>
#include <algorithm>
#include <array>
#include <utility>

#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskProperty.h"

namespace nolvex {

namespace {

using BoardTasks = std::vector<TaskBlock>;

constexpr std::array<const char*, 12> kBoardMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kBoardWeekdayAbbreviations = {"Mon", "Tue", "Wed", "Thu",
                                                                   "Fri", "Sat", "Sun"};

void sortByStart(BoardTasks& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
}

BoardColumn countedColumn(QString title, BoardTasks tasks, bool emphasised = false) {
  sortByStart(tasks);
  QString subtitle = QString::number(tasks.size());
  return {std::move(title), std::move(subtitle), std::move(tasks), emphasised};
}

QString boardMonthDay(QDate date) {
  return QStringLiteral("%1 %2")
      .arg(QLatin1String(kBoardMonthAbbreviations[static_cast<size_t>(date.month() - 1)]))
      .arg(date.day());
}

std::vector<BoardColumn> dayColumns(const BoardTasks& tasks, QDate today) {
  std::map<QDate, BoardTasks> byDate;
  for (const TaskBlock& task : tasks) byDate[task.start.toLocalTime().date()].push_back(task);
  std::vector<BoardColumn> columns;
  for (auto& [date, dated] : byDate) {
    // Calendar days, not elapsed time: a day of 23 or 25 hours still counts as one.
    const qint64 days = today.daysTo(date);
    QString title;
    if (days == 0) {
      title = QStringLiteral("Today");
    } else if (days == 1) {
      title = QStringLiteral("Tomorrow");
    } else if (days == -1) {
      title = QStringLiteral("Yesterday");
    } else {
      title = boardMonthDay(date);
    }
    const QString subtitle =
        days > 1 || days < -1
            ? QLatin1String(kBoardWeekdayAbbreviations[static_cast<size_t>(date.dayOfWeek() - 1)])
            : boardMonthDay(date);
    sortByStart(dated);
    columns.push_back({title, subtitle, std::move(dated), days == 0});
  }
  return columns;
}

std::vector<BoardColumn> priorityColumns(const BoardTasks& tasks) {
  static constexpr std::array<TaskPriority, 5> kOrder = {TaskPriority::anyhow, TaskPriority::high,
                                                         TaskPriority::medium, TaskPriority::low,
                                                         TaskPriority::none};
  std::array<BoardTasks, 5> byPriority;
  for (const TaskBlock& task : tasks) {
    byPriority[static_cast<size_t>(TaskBlockX::taskPriority(task))].push_back(task);
  }
  std::vector<BoardColumn> columns;
  for (TaskPriority priority : kOrder) {
    BoardTasks& group = byPriority[static_cast<size_t>(priority)];
    if (group.empty()) continue;
    const bool emphasised = priority == TaskPriority::high || priority == TaskPriority::anyhow;
    columns.push_back(countedColumn(TaskPriorityX::label(priority), std::move(group), emphasised));
  }
  return columns;
}

std::vector<BoardColumn> stateColumns(const BoardTasks& tasks) {
  static constexpr std::array<BlockState, 6> kOrder = {
      BlockState::active,    BlockState::upcoming, BlockState::partial,
      BlockState::completed, BlockState::missed,   BlockState::cancelled};
  std::array<BoardTasks, 6> byState;
  for (const TaskBlock& task : tasks) {
    byState[static_cast<size_t>(TaskBlockX::blockState(task))].push_back(task);
  }
  std::vector<BoardColumn> columns;
  for (BlockState state : kOrder) {
    BoardTasks& group = byState[static_cast<size_t>(state)];
    if (group.empty()) continue;
    columns.push_back(
        countedColumn(BlockStateX::label(state), std::move(group), state == BlockState::active));
  }
  return columns;
}

// One column per key, most tasks first, equal counts by key in code-unit order.
std::vector<BoardColumn> keyedColumns(QHash<QString, BoardTasks> byKey) {
  std::vector<std::pair<QString, BoardTasks>> groups;
  groups.reserve(static_cast<size_t>(byKey.size()));
  for (auto it = byKey.begin(); it != byKey.end(); ++it) {
    groups.emplace_back(it.key(), std::move(it.value()));
  }
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    if (a.second.size() != b.second.size()) return a.second.size() > b.second.size();
    return a.first < b.first;
  });
  std::vector<BoardColumn> columns;
  columns.reserve(groups.size() + 1);
  for (auto& [key, group] : groups) columns.push_back(countedColumn(key, std::move(group)));
  return columns;
}

std::vector<BoardColumn> tagColumns(const BoardTasks& tasks) {
  QHash<QString, BoardTasks> byTag;
  BoardTasks untagged;
  for (const TaskBlock& task : tasks) {
    const QStringList tags = TaskBlockX::tags(task);
    if (tags.isEmpty()) untagged.push_back(task);
    for (const QString& tag : tags) byTag[tag].push_back(task);
  }
  std::vector<BoardColumn> columns = keyedColumns(std::move(byTag));
  if (!untagged.empty()) {
    columns.push_back(countedColumn(QStringLiteral("Untagged"), std::move(untagged)));
  }
  return columns;
}

std::vector<BoardColumn> fieldColumns(const BoardTasks& tasks,
                                      const std::optional<QString>& fieldName) {
  const QString name = fieldName ? TaskProperty::normalizeName(*fieldName) : QString();
  if (name.isEmpty()) {
    BoardTasks all = tasks;
    sortByStart(all);
    const QString subtitle = QStringLiteral("%1 tasks").arg(all.size());
    return {{QStringLiteral("Pick a field"), subtitle, std::move(all), false}};
  }
  QHash<QString, BoardTasks> byValue;
  BoardTasks blank;
  for (const TaskBlock& task : tasks) {
    const auto field = TaskBlockX::property(task, name);
    const QString value = field ? field->value.trimmed() : QString();
    if (value.isEmpty()) {
      blank.push_back(task);
    } else {
      byValue[value].push_back(task);
    }
  }
  std::vector<BoardColumn> columns = keyedColumns(std::move(byValue));
  if (!blank.empty()) {
    columns.push_back(countedColumn(QStringLiteral("No ") + name, std::move(blank)));
  }
  return columns;
}

}  // namespace

std::vector<BoardColumn> buildBoardColumns(const std::vector<TaskBlock>& tasks,
                                           BoardGrouping grouping,
                                           const std::optional<QString>& fieldName, QDate today) {
  BoardTasks waiting;
  BoardTasks scheduled;
  for (const TaskBlock& task : tasks) (task.unscheduled ? waiting : scheduled).push_back(task);

  std::vector<BoardColumn> columns;
  if (!waiting.empty()) {
    const QString subtitle = QStringLiteral("%1 waiting").arg(waiting.size());
    columns.push_back({QStringLiteral("Unscheduled"), subtitle, std::move(waiting), false});
  }
  std::vector<BoardColumn> grouped;
  switch (grouping) {
    case BoardGrouping::Day:
      grouped = dayColumns(scheduled, today);
      break;
    case BoardGrouping::Priority:
      grouped = priorityColumns(scheduled);
      break;
    case BoardGrouping::State:
      grouped = stateColumns(scheduled);
      break;
    case BoardGrouping::Tag:
      grouped = tagColumns(scheduled);
      break;
    case BoardGrouping::Property:
      grouped = fieldColumns(scheduled, fieldName);
      break;
  }
  // The "Pick a field" column stands even with no scheduled task, but not on an empty board.
  if (columns.empty() && scheduled.empty()) return {};
  columns.insert(columns.end(), std::make_move_iterator(grouped.begin()),
                 std::make_move_iterator(grouped.end()));
  return columns;
}

}  // namespace nolvex
