#pragma once
// Read-only views over a task row: each decodes its column, or derives a figure from several
// columns, and returns a fresh value; nothing is cached on the row.

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <chrono>
#include <optional>

#include "core/Result.h"
#include "data/tables/TaskBlocks.h"
#include "models/page/BlockPage.h"
#include "models/page/PageLayout.h"
#include "models/task/ChecklistItem.h"
#include "models/task/CompletedSegment.h"
#include "models/task/HistoryEvent.h"
#include "models/task/TaskComment.h"
#include "models/task/TaskEnums.h"
#include "models/task/TaskProperty.h"

namespace nolvex {

struct BoardLayout;
struct ContentFrame;

namespace TaskBlockX {

using Duration = std::chrono::microseconds;

BlockState blockState(const TaskBlock& row);
TaskPriority taskPriority(const TaskBlock& row);
// The colour of the 32-bit ARGB colorValue.
QColor color(const TaskBlock& row);
// End minus start (negative when the end lies first).
Duration duration(const TaskBlock& row);
Duration originalPlannedDuration(const TaskBlock& row);
// The sum of the worked segments.
Duration actualDuration(const TaskBlock& row);
// 1 when completed; else the worked share of the planned length, or completionRatio.
double computedProgress(const TaskBlock& row);
// The time of the newest completed event in the history.
std::optional<QDateTime> completedAt(const TaskBlock& row);

// The JSON list columns; an element that does not read is skipped, never the whole list.
QList<ChecklistItem> checklist(const TaskBlock& row);
QList<CompletedSegment> completedSegments(const TaskBlock& row);
QList<HistoryEvent> history(const TaskBlock& row);
QStringList attachments(const TaskBlock& row);
QStringList tags(const TaskBlock& row);
QList<TaskProperty> properties(const TaskBlock& row);
// The field whose name equals the given one once normalised.
std::optional<TaskProperty> property(const TaskBlock& row, const QString& name);
QList<TaskComment> comments(const TaskBlock& row);

// The extra pages, in stored order; text that cannot be read is a failure.
Result<QList<BlockPage>> additionalPages(const TaskBlock& row);
// The extra pages plus one for the main page (1 when the pages cannot be read).
int pageCount(const TaskBlock& row);
// Page 1 (and below) is the main page, 2 and up the extra pages; a page that does not exist has
// the empty layout.
Result<PageLayout> pageLayoutFor(const TaskBlock& row, int page);
Result<QList<PageBlock>> pageBlocksFor(const TaskBlock& row, int page);

// The task board's page set-up for views: the default layout when the row has none or its text
// cannot be read.
BoardLayout boardLayout(const TaskBlock& row);
// The frame of boardLayout.
ContentFrame boardFrame(const TaskBlock& row);
// The stored layout for writers that change one part of it: text that cannot be read is a
// failure, so they leave the row as it is instead of storing defaults over its pages.
Result<BoardLayout> storedBoardLayout(const TaskBlock& row);

// A later piece of a split task (its root is another row).
bool isSplitSegment(const TaskBlock& row);
bool isPast(const TaskBlock& row, const QDateTime& time);
bool isPastDue(const TaskBlock& row, const QDateTime& time);
// The end plus the grace of the task's priority for its length.
QDateTime graceDeadline(const TaskBlock& row);
// How much of the planned range lies before the time, 0 to 1.
double elapsedFraction(const TaskBlock& row, const QDateTime& time);
// The moment a sealed, completed task's seal takes hold (its last completion plus the delay);
// none for a task without a seal or not completed.
std::optional<QDateTime> sealedFrom(const TaskBlock& row);
bool isSealedAt(const TaskBlock& row, const QDateTime& time);
// Not completed and ended at least 24 hours before the time.
bool isHardLocked(const TaskBlock& row, const QDateTime& time);
TaskFlexHeroKind flexHeroKind(const TaskBlock& row);

}  // namespace TaskBlockX

}  // namespace nolvex
