/*
 * Turns button presses into repository writes and the selection, viewport or tool changes that go
 * with them. The writing commands pass their ids to one of the repository's stores and hand the
 * result to reportTaskWrite, which logs a failure and tells the caller whether it succeeded. A
 * follow-up that needs data from the write, such as the id of a copy, runs after that check.
 * pickWhen spans two dialogs and ends in schedule, while toggleGaps and unlock leave the
 * repository alone and set a provider.
 */
#include "widgets/toolbar/TaskActionCommands.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineModeCells.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/common/pickers/Pickers.h"

namespace nolvex::TaskActionCommands {
namespace {

TaskRepository& repositoryOf(Container& container) {
  return *container.read(taskRepositoryProvider);
}

// R is any result that tests true on success and carries error() otherwise; error() is read in the
// failed case alone.
template <class R>
bool reportTaskWrite(const char* phrase, const R& result) {
  if (result) return true;
  printDiagnostic(QString::fromUtf8(phrase), result.error());
  return false;
}

void centreOnWritten(Container& container, const std::optional<TaskBlock>& task) {
  // A task that is gone comes back as nothing: the view stays where it is.
  if (task) centreOn(container, *task);
}

}  // namespace

void centreOn(Container& container, const TaskBlock& task) {
  const qint64 startMs = task.start.toMSecsSinceEpoch();
  // Half the length is added to the start: a task from 09:00 to 10:30 centres on 09:45.
  const qint64 middleMs = startMs + (task.end.toMSecsSinceEpoch() - startMs) / 2;
  container.read(timelineViewportProvider).centerOn(Instant(std::chrono::milliseconds(middleMs)));
}

void duplicate(Container& container, const QString& id, bool anchorToNow) {
  const auto copy = repositoryOf(container).trash().duplicateBlock(id, anchorToNow);
  if (!reportTaskWrite("could not duplicate the task", copy)) return;
  container.read(selectionProvider).selectOnly(copy->id);
}

void splitToTomorrow(Container& container, const QString& id) {
  const auto pieces = repositoryOf(container).splits().splitToTomorrow(id);
  if (!reportTaskWrite("could not move the rest to tomorrow", pieces)) return;
  container.read(selectionProvider).selectOnly(pieces->continuation.id);
  centreOn(container, pieces->continuation);
}

void schedule(Container& container, const QString& id, const std::optional<QDateTime>& start) {
  const auto placed = repositoryOf(container).tasks().scheduleBlock(id, {.start = start});
  if (!reportTaskWrite("could not schedule the task", placed)) return;
  // The write can succeed and still bring back no task, so success and presence are checked apart.
  centreOnWritten(container, *placed);
}

void pickWhen(Container& container, QWidget* row, const QString& id) {
  Container* c = &container;
  const QDateTime now = container.read(clockProvider)->now().toLocalTime();
  const QDate today = now.date();
  DatePickRequest day;
  day.helpText = QStringLiteral("When should this happen?");
  day.initial = today;
  // The range follows today's year: in 2030 it runs from 1 January 2025 to 1 January 2040.
  day.first = QDate(today.year() - 5, 1, 1);
  day.last = QDate(today.year() + 10, 1, 1);
  QPointer<QWidget> alive(row);
  QWidget* over = row ? row->window() : nullptr;
  // Taken before the day dialog opens and without the minutes, so a press at 14:37 offers 14:00.
  const int hour = now.time().hour();
  container.read(pickersProvider)
      ->pickDate(over, day, [c, alive, id, hour](std::optional<QDate> picked) {
        // The row can be deleted or hidden while the day is being picked; the QPointer turns null
        // in the first case. The time dialog needs the row's window, but its own callback uses
        // just the container, the id and the date.
        if (!picked || !alive || !alive->isVisible()) return;
        TimePickRequest time;
        time.title = QStringLiteral("What time?");
        time.initial = QTime(hour, 0);
        c->read(pickersProvider)
            ->pickTime(alive->window(), time, [c, id, date = *picked](std::optional<QTime> at) {
              if (!at) return;
              schedule(*c, id, QDateTime(date, QTime(at->hour(), at->minute())));
            });
      });
}

void unschedule(Container& container, const QString& id) {
  reportTaskWrite("could not unschedule the task",
                  repositoryOf(container).tasks().unscheduleBlock(id));
}

void reopen(Container& container, const QString& id) {
  reportTaskWrite("could not reopen the task", repositoryOf(container).completion().reopen(id));
}

void deleteSelection(Container& container, const QStringList& ids) {
  reportTaskWrite("could not delete the tasks", repositoryOf(container).trash().deleteBlocks(ids));
  container.read(selectionProvider).clear();
}

void deleteOne(Container& container, const QString& id) {
  reportTaskWrite("could not delete the task", repositoryOf(container).trash().deleteBlock(id));
  container.read(selectionProvider).clear();
}

void setNeverExpires(Container& container, const QString& id, bool on) {
  reportTaskWrite("could not change whether the task expires",
                  repositoryOf(container).fields().setNeverExpires(id, on));
}

void toggleGaps(Container& container) {
  // Every tool other than the gap finder leads to it; switching back gives the select tool, not
  // the tool used before.
  const bool on = container.read(timelineToolProvider) == TimelineTool::gapFinder;
  container.set(timelineToolProvider, on ? TimelineTool::select : TimelineTool::gapFinder);
}

void unlock(Container& container, const QString& id) {
  // The provider holds a single id, so unlocking another task takes the place of the first.
  container.set(unlockedActiveTaskIdProvider, std::optional<QString>(id));
}

}  // namespace nolvex::TaskActionCommands
