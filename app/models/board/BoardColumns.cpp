/*
 * Sorts tasks into the titled columns of a board for one grouping. buildBoardColumns splits the
 * list into waiting and scheduled tasks, then hands the scheduled ones to the function for the
 * grouping. Those functions work with positions in the task list, and BoardColumnMaker turns the
 * positions into columns of copied tasks, so a position is only valid with the list the maker was
 * built on. Tag and field grouping share keyedColumns for their order and for the column of tasks
 * without a key.
 */
#include "models/board/BoardColumns.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "models/task/TaskBlockX.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskProperty.h"

namespace nolvex {

namespace {

// Columns are gathered as positions in the task list and the rows copied once at the end: a
// row is large, and tag columns hold a task more than once.
using BoardPicks = std::vector<int>;

constexpr std::array<const char*, 12> kBoardMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> kBoardWeekdayAbbreviations = {"Mon", "Tue", "Wed", "Thu",
                                                                   "Fri", "Sat", "Sun"};

// Holds the task list by reference, so it must not outlive the list, and the list must not change
// while it is in use. The start times are taken out once as milliseconds, index for index with the
// list, so sorting compares plain numbers.
class BoardColumnMaker {
 public:
  explicit BoardColumnMaker(const SharedTaskList& tasks) : tasks_(tasks) {
    startMs_.reserve(tasks.size());
    for (const TaskBlock& task : tasks) startMs_.push_back(task.start.toMSecsSinceEpoch());
  }

  const TaskBlock& task(int pick) const { return tasks_[static_cast<size_t>(pick)]; }

  // The picks earliest start first, equal starts in the given order.
  void sortByStart(BoardPicks& picks) const {
    // The stable sort matters for equal starts: picks are gathered in list order, so those tasks
    // keep it.
    std::stable_sort(picks.begin(), picks.end(), [this](int a, int b) {
      return startMs_[static_cast<size_t>(a)] < startMs_[static_cast<size_t>(b)];
    });
  }

  BoardColumn column(QString title, QString subtitle, const BoardPicks& picks,
                     bool emphasised) const {
    BoardColumn made{std::move(title), std::move(subtitle), {}, emphasised};
    made.tasks.reserve(picks.size());
    for (int pick : picks) made.tasks.push_back(task(pick));
    return made;
  }

  // Sorted by start, subtitled with the number of its tasks.
  BoardColumn counted(QString title, BoardPicks picks, bool emphasised = false) const {
    sortByStart(picks);
    return column(std::move(title), QString::number(picks.size()), picks, emphasised);
  }

 private:
  const SharedTaskList& tasks_;
  std::vector<qint64> startMs_;
};

// Needs a valid date, as the month picks the table entry: 5 March has month 3, entry 2, and gives
// "Mar 5".
QString boardMonthDay(QDate date) {
  return QStringLiteral("%1 %2")
      .arg(QLatin1String(kBoardMonthAbbreviations[static_cast<size_t>(date.month() - 1)]))
      .arg(date.day());
}

std::vector<BoardColumn> dayColumns(const BoardColumnMaker& maker, const BoardPicks& scheduled,
                                    QDate today) {
  std::map<QDate, BoardPicks> byDate;
  // The local date decides the column: a start at 23:30 UTC falls on the next day in a zone one
  // hour ahead. The map keeps its dates ascending, which is also the order of the columns.
  for (int pick : scheduled) byDate[maker.task(pick).start.toLocalTime().date()].push_back(pick);
  std::vector<BoardColumn> columns;
  columns.reserve(byDate.size());
  for (auto& [date, picks] : byDate) {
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
    // The month and day move between title and subtitle. With today as Monday 10 March, the 11th
    // is "Tomorrow" over "Mar 11", and the 12th is "Mar 12" over "Wed".
    QString subtitle =
        days > 1 || days < -1
            ? QLatin1String(kBoardWeekdayAbbreviations[static_cast<size_t>(date.dayOfWeek() - 1)])
            : boardMonthDay(date);
    maker.sortByStart(picks);
    columns.push_back(maker.column(std::move(title), std::move(subtitle), picks, days == 0));
  }
  return columns;
}

std::vector<BoardColumn> priorityColumns(const BoardColumnMaker& maker,
                                         const BoardPicks& scheduled) {
  static constexpr std::array<TaskPriority, 5> kOrder = {TaskPriority::anyhow, TaskPriority::high,
                                                         TaskPriority::medium, TaskPriority::low,
                                                         TaskPriority::none};
  // Indexed by the enumerator's number, so the numbers must stay within 0 to 4; a new priority
  // needs a larger array and a place in kOrder, or its tasks get no column.
  std::array<BoardPicks, 5> byPriority;
  for (int pick : scheduled) {
    byPriority[static_cast<size_t>(TaskBlockX::taskPriority(maker.task(pick)))].push_back(pick);
  }
  std::vector<BoardColumn> columns;
  for (TaskPriority priority : kOrder) {
    BoardPicks& picks = byPriority[static_cast<size_t>(priority)];
    if (picks.empty()) continue;
    const bool emphasised = priority == TaskPriority::high || priority == TaskPriority::anyhow;
    columns.push_back(maker.counted(TaskPriorityX::label(priority), std::move(picks), emphasised));
  }
  return columns;
}

std::vector<BoardColumn> stateColumns(const BoardColumnMaker& maker, const BoardPicks& scheduled) {
  static constexpr std::array<BlockState, 6> kOrder = {
      BlockState::active,    BlockState::upcoming, BlockState::partial,
      BlockState::completed, BlockState::missed,   BlockState::cancelled};
  // As with priorities, the enumerators' numbers index the slots, and kOrder alone sets the order
  // of the columns. The state is asked once per task, so a task lands in exactly one column.
  std::array<BoardPicks, 6> byState;
  for (int pick : scheduled) {
    byState[static_cast<size_t>(TaskBlockX::blockState(maker.task(pick)))].push_back(pick);
  }
  std::vector<BoardColumn> columns;
  for (BlockState state : kOrder) {
    BoardPicks& picks = byState[static_cast<size_t>(state)];
    if (picks.empty()) continue;
    columns.push_back(
        maker.counted(BlockStateX::label(state), std::move(picks), state == BlockState::active));
  }
  return columns;
}

// One column per key, most tasks first, equal counts by key in code-unit order; then the tasks
// without a key under its own title, when there are any.
std::vector<BoardColumn> keyedColumns(const BoardColumnMaker& maker,
                                      QHash<QString, BoardPicks> byKey, BoardPicks keyless,
                                      const QString& keylessTitle) {
  std::vector<std::pair<QString, BoardPicks>> groups;
  groups.reserve(static_cast<size_t>(byKey.size()));
  for (auto it = byKey.begin(); it != byKey.end(); ++it) {
    groups.emplace_back(it.key(), std::move(it.value()));
  }
  // The hash has no fixed iteration order, but its keys are unique, so comparing size and then key
  // gives the same columns each time. With home 3, work 2 and art 2 the order is home, art, work.
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    if (a.second.size() != b.second.size()) return a.second.size() > b.second.size();
    return a.first < b.first;
  });
  std::vector<BoardColumn> columns;
  columns.reserve(groups.size() + 1);
  for (auto& [key, picks] : groups) columns.push_back(maker.counted(key, std::move(picks)));
  // Added after the sort, so this column stays last however many tasks it holds.
  if (!keyless.empty()) columns.push_back(maker.counted(keylessTitle, std::move(keyless)));
  return columns;
}

std::vector<BoardColumn> tagColumns(const BoardColumnMaker& maker, const BoardPicks& scheduled) {
  QHash<QString, BoardPicks> byTag;
  BoardPicks untagged;
  for (int pick : scheduled) {
    const QStringList tags = TaskBlockX::tags(maker.task(pick));
    if (tags.isEmpty()) untagged.push_back(pick);
    // A task with two different tags goes into both columns, so the counts can add up to more than
    // the number of tasks.
    for (const QString& tag : tags) byTag[tag].push_back(pick);
  }
  return keyedColumns(maker, std::move(byTag), std::move(untagged), QStringLiteral("Untagged"));
}

std::vector<BoardColumn> fieldColumns(const BoardColumnMaker& maker, BoardPicks scheduled,
                                      const std::optional<QString>& fieldName) {
  const QString name = fieldName ? TaskProperty::normalizeName(*fieldName) : QString();
  // Without a usable field name the scheduled tasks still show, in one column by start time; when
  // there are none, that column reads "0 tasks".
  if (name.isEmpty()) {
    maker.sortByStart(scheduled);
    return {maker.column(QStringLiteral("Pick a field"),
                         QStringLiteral("%1 tasks").arg(scheduled.size()), scheduled, false)};
  }
  QHash<QString, BoardPicks> byValue;
  BoardPicks blank;
  for (int pick : scheduled) {
    const auto field = TaskBlockX::property(maker.task(pick), name);
    // A missing field and a blank value count alike. Trimming puts " red" and "red" in one column,
    // while values that differ in case stay apart.
    const QString value = field ? field->value.trimmed() : QString();
    if (value.isEmpty()) {
      blank.push_back(pick);
    } else {
      byValue[value].push_back(pick);
    }
  }
  return keyedColumns(maker, std::move(byValue), std::move(blank), QStringLiteral("No ") + name);
}

}  // namespace

std::vector<BoardColumn> buildBoardColumns(const SharedTaskList& tasks,
                                           BoardGrouping grouping,
                                           const std::optional<QString>& fieldName, QDate today) {
  // An empty list gives no columns at all, not even the "Pick a field" one.
  if (tasks.empty()) return {};
  const BoardColumnMaker maker(tasks);
  BoardPicks waiting;
  BoardPicks scheduled;
  for (int i = 0; i < static_cast<int>(tasks.size()); ++i) {
    (tasks[static_cast<size_t>(i)].unscheduled ? waiting : scheduled).push_back(i);
  }

  std::vector<BoardColumn> columns;
  if (!waiting.empty()) {
    // Waiting tasks keep the order of the list; they are not sorted by start.
    columns.push_back(maker.column(QStringLiteral("Unscheduled"),
                                   QStringLiteral("%1 waiting").arg(waiting.size()), waiting,
                                   false));
  }
  std::vector<BoardColumn> grouped;
  switch (grouping) {
    case BoardGrouping::Day:
      grouped = dayColumns(maker, scheduled, today);
      break;
    case BoardGrouping::Priority:
      grouped = priorityColumns(maker, scheduled);
      break;
    case BoardGrouping::State:
      grouped = stateColumns(maker, scheduled);
      break;
    case BoardGrouping::Tag:
      grouped = tagColumns(maker, scheduled);
      break;
    case BoardGrouping::Property:
      grouped = fieldColumns(maker, std::move(scheduled), fieldName);
      break;
  }
  columns.insert(columns.end(), std::make_move_iterator(grouped.begin()),
                 std::make_move_iterator(grouped.end()));
  return columns;
}

}  // namespace nolvex
