/*
 * Derives typed values from a stored task row: names become enums, JSON columns become lists, and
 * times become durations, progress and locks. The functions build on one another; sealedFrom, for
 * example, needs completedAt, which decodes the history. Nothing is cached here, so each call
 * decodes its column again, and a caller that needs a list repeatedly does better to keep it.
 * Pages and the stored board layout report a failed decode through a Result.
 */
#include "models/task/TaskBlockX.h"

#include <algorithm>

#include "models/board/BoardLayout.h"
#include "models/task/JsonLists.h"
#include "models/task/TaskTag.h"

namespace nolvex::TaskBlockX {

namespace {

// Negative when the second time lies before the first.
Duration between(const QDateTime& from, const QDateTime& to) {
  return std::chrono::milliseconds(from.msecsTo(to));
}

}  // namespace

BlockState blockState(const TaskBlock& row) {
  return BlockStateX::fromName(row.state);
}

TaskPriority taskPriority(const TaskBlock& row) {
  return TaskPriorityX::fromName(row.priority);
}

QColor color(const TaskBlock& row) {
  // The cast through quint32 keeps the low 32 bits as the ARGB value, and fromRgba keeps the alpha
  // that the plain QColor constructor ignores.
  return QColor::fromRgba(static_cast<QRgb>(static_cast<quint32>(row.colorValue)));
}

Duration duration(const TaskBlock& row) {
  return between(row.start, row.end);
}

Duration originalPlannedDuration(const TaskBlock& row) {
  return std::chrono::seconds(row.originalPlannedSeconds);
}

// Each segment counts in full, so overlapping ones are added twice.
Duration actualDuration(const TaskBlock& row) {
  Duration total{0};
  for (const CompletedSegment& segment : completedSegments(row)) {
    total += between(segment.start, segment.end);
  }
  return total;
}

// A completed task is at 1 whatever was worked. The stored ratio serves when there is no worked
// segment or no positive plan to divide by. Otherwise it is worked over planned time: 2700 of 5400
// seconds give 0.5, and more than the plan stays at 1.
double computedProgress(const TaskBlock& row) {
  if (blockState(row) == BlockState::completed) return 1.0;
  if (completedSegments(row).isEmpty()) return row.completionRatio;
  if (row.originalPlannedSeconds <= 0) return row.completionRatio;
  // The cast drops the part below a whole second.
  const auto worked = std::chrono::duration_cast<std::chrono::seconds>(actualDuration(row));
  return std::clamp(static_cast<double>(worked.count()) / row.originalPlannedSeconds, 0.0, 1.0);
}

// Looks at the history alone, so a task that has since left the completed state still has a time
// here.
std::optional<QDateTime> completedAt(const TaskBlock& row) {
  return lastCompletionIn(history(row));
}

QList<ChecklistItem> checklist(const TaskBlock& row) {
  // A failed Result becomes an absent item, which decodeJsonList skips, so one bad element does
  // not cost the rest of the checklist.
  return decodeJsonList<ChecklistItem>(row.checklistJson, [](const Json& element) {
    Result<ChecklistItem> item = ChecklistItem::fromJson(element);
    return item ? std::optional<ChecklistItem>(std::move(item).value()) : std::nullopt;
  });
}

QList<CompletedSegment> completedSegments(const TaskBlock& row) {
  return decodeCompletedSegments(row.completedSegmentsJson);
}

QList<HistoryEvent> history(const TaskBlock& row) {
  return decodeHistory(row.historyJson);
}

QStringList attachments(const TaskBlock& row) {
  const QList<QString> paths = decodeJsonList<QString>(
      row.attachmentsJson, [](const Json& element) -> std::optional<QString> {
        if (!element.is_string()) return std::nullopt;
        return fromUtf8(element.get_ref<const std::string&>());
      });
  return QStringList(paths);
}

QStringList tags(const TaskBlock& row) {
  return TaskTag::decode(row.tagsJson);
}

QList<TaskProperty> properties(const TaskBlock& row) {
  return TaskProperty::decode(row.propertiesJson);
}

std::optional<TaskProperty> property(const TaskBlock& row, const QString& name) {
  // Only the asked name is normalised here; the stored names are compared as decode gives them,
  // and the first match wins.
  const QString wanted = TaskProperty::normalizeName(name);
  for (const TaskProperty& field : properties(row)) {
    if (field.name == wanted) return field;
  }
  return std::nullopt;
}

QList<TaskComment> comments(const TaskBlock& row) {
  return decodeComments(row.commentsJson);
}

Result<QList<BlockPage>> additionalPages(const TaskBlock& row) {
  return decodeAdditionalPages(row.additionalPagesJson);
}

int pageCount(const TaskBlock& row) {
  const auto pages = additionalPages(row);
  // The main page is not in the list, hence the plus one. A list that does not decode leaves only
  // the main page to count.
  return pages ? static_cast<int>(pages->size()) + 1 : 1;
}

Result<PageLayout> pageLayoutFor(const TaskBlock& row, int page) {
  // Page 1 lies in its own column and the extra pages are numbered from 2, so page 3 is element 1
  // of the list.
  if (page < 2) return PageLayout::decode(row.pageBlocksJson);
  auto pages = additionalPages(row);
  if (!pages) return Result<PageLayout>::failure(pages.error());
  // A page past the end is an empty layout, not a failure; failure is kept for text that does not
  // decode.
  if (page - 2 >= pages->size()) return Result<PageLayout>::success(PageLayout{});
  return PageLayout::decode(pages->at(page - 2).blocksJson);
}

Result<QList<PageBlock>> pageBlocksFor(const TaskBlock& row, int page) {
  auto layout = pageLayoutFor(row, page);
  if (!layout) return Result<QList<PageBlock>>::failure(layout.error());
  return Result<QList<PageBlock>>::success(layout->blocks);
}

Result<BoardLayout> storedBoardLayout(const TaskBlock& row) {
  return BoardLayout::decode(row.boardFrameJson);
}

BoardLayout boardLayout(const TaskBlock& row) {
  auto layout = storedBoardLayout(row);
  // Falls back to a default layout, which hides a failed decode; storedBoardLayout is the one that
  // reports it.
  return layout ? std::move(layout).value() : BoardLayout{};
}

ContentFrame boardFrame(const TaskBlock& row) {
  return boardLayout(row).frame;
}

bool isSplitSegment(const TaskBlock& row) {
  return row.rootTaskId != row.id;
}

bool isPast(const TaskBlock& row, const QDateTime& time) {
  return time > row.end;
}

bool isPastDue(const TaskBlock& row, const QDateTime& time) {
  if (!row.dueAt) return false;
  const BlockState state = blockState(row);
  // A task that is finished or called off is not past due, however old its due time is.
  if (state == BlockState::completed || state == BlockState::cancelled) return false;
  return time > *row.dueAt;
}

// The grace is chosen from the priority and the length of the task's current range, not from its
// original plan.
QDateTime graceDeadline(const TaskBlock& row) {
  const Duration grace = TaskPriorityX::graceDuration(taskPriority(row), duration(row));
  return row.end.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(grace).count());
}

double elapsedFraction(const TaskBlock& row, const QDateTime& time) {
  const qint64 total = row.start.msecsTo(row.end);
  // An empty or reversed range counts as fully elapsed, which also avoids a division by zero. From
  // 09:00 to 10:00, 09:15 gives 0.25, and times outside the range are held at 0 or 1.
  if (total < 1) return 1.0;
  return std::clamp(static_cast<double>(row.start.msecsTo(time)) / total, 0.0, 1.0);
}

// Needs a seal code, the completed state and a completion in the history; lacking one of them,
// there is no seal. A last completion at 10:00 with a delay of 30 minutes seals from 10:30, and
// without a delay at once.
std::optional<QDateTime> sealedFrom(const TaskBlock& row) {
  if (!row.sealCodeHash || blockState(row) != BlockState::completed) return std::nullopt;
  const auto completed = completedAt(row);
  if (!completed) return std::nullopt;
  return completed->addSecs(row.sealDelayMinutes.value_or(0) * 60);
}

bool isSealedAt(const TaskBlock& row, const QDateTime& time) {
  const auto from = sealedFrom(row);
  // The starting moment itself already counts as sealed.
  return from && time >= *from;
}

bool isHardLocked(const TaskBlock& row, const QDateTime& time) {
  if (blockState(row) == BlockState::completed) return false;
  // Locks once 86400 seconds, one day, have passed since the end. Only the completed state is
  // exempt, so a cancelled task locks too.
  return row.end.secsTo(time) >= 86400;
}

TaskFlexHeroKind flexHeroKind(const TaskBlock& row) {
  // Worked time goes before a rating, and a rating before the plain done mark.
  if (actualDuration(row) > Duration{0}) return TaskFlexHeroKind::duration;
  return row.rating ? TaskFlexHeroKind::rating : TaskFlexHeroKind::done;
}

}  // namespace nolvex::TaskBlockX
