#pragma once
// What the idle clock shows: its digit texts, date line, note and faces, the tick timing, and
// the task that its note names.

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/cells/Cells.h"
#include "data/TaskQueries.h"

namespace nolvex {

struct ClockTexts {
  QString hour;
  QString minute;
  std::optional<QString> second;  // only when seconds are shown
  std::optional<QString> amPm;    // only in the 12-hour form
};

ClockTexts clockTexts(const QTime& time, bool clock24h, bool withSeconds);
// "TUESDAY  ·  DECEMBER 15".
QString clockDateLine(const QDate& date);
// The face label of a stored style ("bold" is "Studio"); "Glass" for an unknown one.
QString clockStyleLabel(const QString& style);
// editorial → minimal → glass → bold → editorial; "editorial" for an unknown one.
QString nextClockStyle(const QString& style);
// Milliseconds to the next tick: 15 ms after the next second, or 25 ms after the next minute.
int msUntilClockTick(const QTime& now, bool withSeconds);
// "09:05" in the 24-hour form, "9:05 AM" in the 12-hour form.
QString shortClockTime(const QTime& time, bool clock24h);
// "07:09" under an hour, "1:02:03" from one hour on; below zero reads as "00:00".
QString elapsedClockText(qint64 seconds);

// The task that runs now (earliest start first), else the next one to start; finished and
// cancelled tasks never count.
std::optional<TaskBlock> upNextTask(const TaskBlocks& blocks, const QDateTime& now);
// "Up next  ·  <title> at <time>" or "Now  ·  <title>"; an empty title reads "Untitled".
QString upNextNote(const TaskBlock& task, const QDateTime& now, bool clock24h);

// The one-line note under the clock's date.
struct ClockNoteText {
  QString text;
  bool focus = false;  // the running focus session's

  bool operator==(const ClockNoteText&) const = default;
};

// At now, the time of the clock's last tick: "Focus session  ·  <elapsed>" while a focus session
// runs (focusSeconds, its focus time at now; none while none runs or it is paused), else the
// up-next note of the task, else none.
std::optional<ClockNoteText> clockNoteAt(std::optional<qint64> focusSeconds,
                                         const std::optional<TaskBlock>& upNext,
                                         const QDateTime& now, bool clock24h);

// The task of the clock's note, over a window fixed when the cell is made (2 h back, 12 h on).
extern const StreamCell<std::optional<TaskBlock>> idleClockUpNextProvider;

}  // namespace nolvex
