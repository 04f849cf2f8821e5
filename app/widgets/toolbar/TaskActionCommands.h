#pragma once
// The writes behind the task rows' buttons and what follows each one (selecting a copy, centring
// the timeline). They need only the container, so a follow-up still runs when the row that
// started the write has gone meanwhile.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace nolvex {

class Container;
struct TaskBlock;

namespace TaskActionCommands {

// An upcoming copy after the task, or starting now; the copy becomes the only selection.
void duplicate(Container& container, const QString& id, bool anchorToNow);
// Ends the task at the cut and puts the rest on the next day; the continuation becomes the only
// selection and the timeline centres on it.
void splitToTomorrow(Container& container, const QString& id);
// Puts the task on the timeline, at the next half-hour mark or at the start given, and centres
// the timeline on it when it comes back.
void schedule(Container& container, const QString& id,
              const std::optional<QDateTime>& start = std::nullopt);
// Asks for a day and then a time and schedules the task there; cancelling either, or the row
// leaving the screen before the time is asked, changes nothing.
void pickWhen(Container& container, QWidget* row, const QString& id);
void unschedule(Container& container, const QString& id);
void reopen(Container& container, const QString& id);
// The selection's tasks to the trash as one step, then the selection is cleared.
void deleteSelection(Container& container, const QStringList& ids);
// One task to the trash, then the selection is cleared.
void deleteOne(Container& container, const QString& id);
void setNeverExpires(Container& container, const QString& id, bool on);
// Switches the timeline between the gap finder and the select tool.
void toggleGaps(Container& container);
// Lifts the running lock of the task, in the toolbar and the inspector alike.
void unlock(Container& container, const QString& id);
// The centre of the timeline on the middle of the task's range.
void centreOn(Container& container, const TaskBlock& task);

}  // namespace TaskActionCommands

}  // namespace nolvex
