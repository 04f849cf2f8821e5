/*
 * Works out the rows for the dashboard's list tiles as plain data, without drawing or reading
 * cells. Each builder starts from a content with its icon, heading and empty message, returns it
 * as it is when the list is null or empty, and otherwise adds rows up to a shared limit. The
 * results can be compared, which lets the widget that shows them skip unchanged content.
 */
#include "widgets/hero/SummaryTileTexts.h"

#include <algorithm>

#include "models/task/HistoryEvent.h"
#include "widgets/hero/TileTexts.h"

namespace nolvex {

namespace {

constexpr std::size_t kMiniListRows = 4;

MiniListContent miniListOf(const char* icon, const char* title, const char* empty) {
  return {QString::fromUtf8(icon), QString::fromUtf8(title), QString::fromUtf8(empty), {}};
}

}  // namespace

QString miniListTitle(const TaskBlock& task) {
  const QString trimmed = task.title.trimmed();
  return trimmed.isEmpty() ? QStringLiteral("Untitled") : trimmed;
}

// The tasks are taken in the order given. The heading changes once there are tasks, and the age in
// each row is counted from the task's start to the now passed in.
MiniListContent onThisDayList(const TaskBlocks* tasks, const QDateTime& now) {
  MiniListContent content = miniListOf("history", "On this day",
                                       "Come back once there's some history to look back on.");
  if (!tasks || tasks->empty()) return content;
  content.title = QStringLiteral("You finished");
  for (std::size_t i = 0; i < tasks->size() && i < kMiniListRows; ++i) {
    const TaskBlock& task = (*tasks)[i];
    content.entries.push_back({miniListTitle(task), _agoLabel(task.start, now)});
  }
  return content;
}

MiniListContent pushedList(const TaskBlocks* tasks) {
  MiniListContent content =
      miniListOf("moving", "Kept postponing", "Tasks you keep moving will show up here.");
  if (!tasks || tasks->empty()) return content;
  content.title = QStringLiteral("Still want these?");
  for (std::size_t i = 0; i < tasks->size() && i < kMiniListRows; ++i) {
    const TaskBlock& task = (*tasks)[i];
    const QList<HistoryEvent> history = decodeHistory(task.historyJson);
    // Counts the move events in the decoded history: one holding two moves among other events
    // reads "moved 2×".
    const auto moved = std::count_if(history.begin(), history.end(), [](const HistoryEvent& e) {
      return e.type == HistoryEventType::moved;
    });
    content.entries.push_back({miniListTitle(task), QStringLiteral("moved %1×").arg(moved)});
  }
  return content;
}

MiniListContent recentActivityList(const SharedTaskList* tasks) {
  MiniListContent content = miniListOf("receipt_long", "Recently", "Nothing has happened yet.");
  if (!tasks || tasks->empty()) return content;
  // Sorting pointers avoids copying whole tasks. They point into the caller's list, so they must
  // not outlive this call.
  std::vector<const TaskBlock*> recent;
  recent.reserve(tasks->size());
  for (const TaskBlock& task : *tasks) recent.push_back(&task);
  const auto newestFirst = [](const TaskBlock* a, const TaskBlock* b) {
    return a->updatedAt > b->updatedAt;
  };
  const std::size_t kept = std::min(kMiniListRows, recent.size());
  // Just the front of the list needs its order: of ten tasks the four newest are sorted to the
  // front and the other six stay unordered.
  std::partial_sort(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(kept),
                    recent.end(), newestFirst);
  for (std::size_t i = 0; i < kept; ++i) {
    const QList<HistoryEvent> history = decodeHistory(recent[i]->historyJson);
    // A task without history has no event to name and is skipped. No older task moves up in its
    // place, so four candidates can give three rows.
    if (history.isEmpty()) continue;
    content.entries.push_back(
        {miniListTitle(*recent[i]), kHistoryEventTypeNames.nameOf(history.back().type)});
  }
  return content;
}

// The heading stays the same with or without rows, and each detail is done over total, such as
// "2/5". Lane names are used as they come, without trimming.
MiniListContent laneList(const std::vector<LaneBreakdown>* lanes) {
  MiniListContent content =
      miniListOf("horizontal_split", "Today by lane", "Nothing scheduled today.");
  if (!lanes) return content;
  for (std::size_t i = 0; i < lanes->size() && i < kMiniListRows; ++i) {
    const LaneBreakdown& lane = (*lanes)[i];
    content.entries.push_back({lane.name, QStringLiteral("%1/%2").arg(lane.done).arg(lane.total)});
  }
  return content;
}

}  // namespace nolvex
