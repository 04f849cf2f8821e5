/*
 * Turns times, dates and tasks into the texts of the idle clock and picks the task that its note
 * names. Apart from the cell at the end, the functions work from their arguments alone, so the
 * caller supplies the current time. The cell watches a range of tasks and puts each answer through
 * upNextTask; clockNoteAt words such a task through upNextNote, unless a focus time is given,
 * which goes first.
 */
#include "state/shell/HeroClock.h"

#include <array>
#include <memory>

#include "core/Clock.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

namespace {

struct StyleEntry {
  const char* stored;
  const char* label;
};
// The order here is the order in which nextClockStyle steps. Stored names are matched exactly,
// case included.
constexpr std::array<StyleEntry, 4> kStyles{
    {{"editorial", "Editorial"}, {"minimal", "Minimal"}, {"glass", "Glass"}, {"bold", "Studio"}}};

constexpr std::array<const char*, 7> kWeekdays{"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                               "FRIDAY", "SATURDAY", "SUNDAY"};
constexpr std::array<const char*, 12> kMonths{"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                              "MAY",       "JUNE",     "JULY",     "AUGUST",
                                              "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

QString twoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Hours 0 and 12 both read as 12, while 13 reads as 1.
int twelveHour(int hour) {
  return hour % 12 == 0 ? 12 : hour % 12;
}

}  // namespace

ClockTexts clockTexts(const QTime& time, bool clock24h, bool withSeconds) {
  ClockTexts texts;
  texts.hour = twoDigits(clock24h ? time.hour() : twelveHour(time.hour()));
  texts.minute = twoDigits(time.minute());
  if (withSeconds) texts.second = twoDigits(time.second());
  if (!clock24h) texts.amPm = time.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
  return texts;
}

QString clockDateLine(const QDate& date) {
  // The date must be valid: Qt numbers weekdays from Monday as 1 and months from January as 1, and
  // gives 0 for an invalid date, which has no entry in the tables.
  return QStringLiteral("%1  ·  %2 %3")
      .arg(QString::fromLatin1(kWeekdays[date.dayOfWeek() - 1]),
           QString::fromLatin1(kMonths[date.month() - 1]))
      .arg(date.day());
}

QString clockStyleLabel(const QString& style) {
  for (const StyleEntry& entry : kStyles) {
    if (style == QLatin1String(entry.stored)) return QString::fromLatin1(entry.label);
  }
  return QStringLiteral("Glass");
}

QString nextClockStyle(const QString& style) {
  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    if (style == QLatin1String(kStyles[i].stored)) {
      // The modulo wraps the last style to the first: index 3 gives 4 % 4 = 0.
      return QString::fromLatin1(kStyles[(i + 1) % kStyles.size()].stored);
    }
  }
  return QStringLiteral("editorial");
}

int msUntilClockTick(const QTime& now, bool withSeconds) {
  // At 10.400 s this gives 615 ms, which lands at 11.015 s. The small overshoot lets a timer that
  // fires a few milliseconds early still find the new second.
  if (withSeconds) return 1015 - now.msec();
  // At 58.300 s this gives 1000 + 1025 - 300 = 1725 ms, which lands 25 ms into the next minute.
  return (59 - now.second()) * 1000 + 1025 - now.msec();
}

QString shortClockTime(const QTime& time, bool clock24h) {
  if (clock24h) return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
  return QStringLiteral("%1:%2 %3")
      .arg(twelveHour(time.hour()))
      .arg(twoDigits(time.minute()),
           time.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

QString elapsedClockText(qint64 seconds) {
  const qint64 s = std::max<qint64>(0, seconds);
  // For 3723 seconds: 1 hour, 62 % 60 = 2 minutes and 3 seconds, so "1:02:03". The hours are
  // neither padded nor wrapped at 24.
  const qint64 hours = s / 3600;
  const QString minutesSeconds = twoDigits(static_cast<int>(s / 60 % 60)) + QLatin1Char(':') +
                                 twoDigits(static_cast<int>(s % 60));
  return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesSeconds) : minutesSeconds;
}

std::optional<TaskBlock> upNextTask(const TaskBlocks& blocks, const QDateTime& now) {
  const TaskBlock* running = nullptr;
  const TaskBlock* next = nullptr;
  for (const TaskBlock& block : blocks) {
    const BlockState state = BlockStateX::fromName(block.state);
    if (state == BlockState::completed || state == BlockState::cancelled) continue;
    // The start is inclusive and the end exclusive: at 10:00 a task from 9:00 to 10:00 is over and
    // one from 10:00 to 11:00 runs. A task that is already over matches neither branch. On equal
    // starts the strict comparison keeps the one that comes first in the list.
    if (block.start <= now && block.end > now) {
      if (!running || block.start < running->start) running = &block;
    } else if (block.start > now) {
      if (!next || block.start < next->start) next = &block;
    }
  }
  if (running) return *running;
  if (next) return *next;
  return std::nullopt;
}

QString upNextNote(const TaskBlock& task, const QDateTime& now, bool clock24h) {
  const QString title = task.title.isEmpty() ? QStringLiteral("Untitled") : task.title;
  // The wording is decided against the now passed in, so a task picked as the next one reads "Now"
  // once its start is reached.
  if (task.start > now) {
    return QStringLiteral("Up next  ·  %1 at %2")
        .arg(title, shortClockTime(task.start.toLocalTime().time(), clock24h));
  }
  return QStringLiteral("Now  ·  ") + title;
}

std::optional<ClockNoteText> clockNoteAt(std::optional<qint64> focusSeconds,
                                         const std::optional<TaskBlock>& upNext,
                                         const QDateTime& now, bool clock24h) {
  // A focus time of 0 still counts as a session; only an absent value lets the task through.
  if (focusSeconds) {
    return ClockNoteText{QStringLiteral("Focus session  ·  ") + elapsedClockText(*focusSeconds),
                         true};
  }
  if (upNext) return ClockNoteText{upNextNote(*upNext, now, clock24h), false};
  return std::nullopt;
}

const StreamCell<std::optional<TaskBlock>> idleClockUpNextProvider{
    "idleClockUpNextProvider",
    [](Ref& ref, Emitter<std::optional<TaskBlock>> out) {
      auto clock = ref.read(clockProvider);
      const QDateTime now = clock->now();
      auto watch = std::make_shared<DatabaseWatch>(
          ref.read(taskRepositoryProvider)
              ->tasks()
              .watchRange(now.addSecs(-7200), now.addSecs(43200),
                          [out, clock](Result<TaskBlocks> blocks) {
                            if (blocks.ok()) {
                              // The clock is read again for each answer, so a task that lay ahead
                              // when the watch began can be picked as the running one.
                              out.value(upNextTask(blocks.value(), clock->now()));
                            } else {
                              out.error(blocks.error());
                            }
                          }));
      ref.onDispose([watch] { watch->cancel(); });
    },
    CellOptions{.autoDispose = true}};

}  // namespace nolvex
