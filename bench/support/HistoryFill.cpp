/*
 * Fills a planner with made-up but repeatable content, so that runs can be compared. fillHistory()
 * lays tasks on 40-minute slots around `now` and has insertTasks() ask for them one by one;
 * historyTask() dresses up a row from scheduledTask(). A task's serial number alone decides its
 * title, outcome and extras, with no random draw. fillNotes() goes through the repository's stores
 * instead and adds pins, daily notes and board cards.
 */
#include "HistoryFill.h"

#include <array>

#include "BenchSupport.h"
#include "data/AppDatabase.h"
#include "models/board/BoardItemKind.h"
#include "models/page/PageBlockFactory.h"
#include "models/page/PageBlock.h"
#include "models/task/CompletedSegment.h"
#include "models/task/HistoryEvent.h"
#include "state/repository/BoardStore.h"
#include "state/repository/MarkerStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/format/DateTimeFormat.h"

namespace nolvex::bench {

namespace {

constexpr std::array kVerbs{"Write", "Review", "Call",  "Plan",  "Read",    "Fix",  "Clean",
                            "Draft", "Study", "Email", "Cook",  "Prepare", "Walk", "Sort",
                            "Pay",   "Book",  "Visit", "Train", "Practise"};
constexpr std::array kThings{"report",  "budget",  "garden", "kitchen", "chapter", "slides",
                             "mother",  "tickets", "bike",   "taxes",   "notes",   "piano",
                             "backlog", "photos",  "closet", "recipe",  "lesson",  "letters"};

// Keeps the serial numbers of the tasks positive for any planner the benchmarks make.
constexpr int kSerialBase = 1000000;

// Serial 1000007 gives the dentist title and 1000053 gives "Send invoice 20001". In the other
// titles the verb changes with each serial and the thing every seven, so the pairs vary.
QString titleOf(int i) {
  if (i % 1000 == 7) return QStringLiteral("Call the dentist");
  if (i % 50 == 3) return QStringLiteral("Send invoice %1").arg(i / 50);
  return QStringLiteral("%1 %2").arg(QLatin1String(kVerbs[size_t(i) % kVerbs.size()]),
                                     QLatin1String(kThings[size_t(i / 7) % kThings.size()]));
}

TaskBlock historyTask(int i, const QDateTime& start, bool past,
                      const std::optional<QString>& pages) {
  TaskBlock row = scheduledTask(start, 1800);
  row.title = titleOf(i);
  row.colorValue = 0xFF5B8DEF;
  row.originalPlannedSeconds = 1800;
  row.pageBlocksJson = pages;
  if (i % 4 == 0) {
    row.description = QStringLiteral("Notes on the %1 and what comes next")
                          .arg(QLatin1String(kThings[size_t(i) % kThings.size()]));
  }
  // Serials divisible by 10 leave only seven remainders by 70, so there are seven series, each
  // with a task every 70 serials.
  if (i % 10 == 0) row.recurrenceId = QStringLiteral("series-%1").arg(i % 70);
  if (i % 50 == 0) row.attachmentsJson = QStringLiteral(R"(["files/%1/scan-%1.pdf"])").arg(i);
  QList<HistoryEvent> history{{start.addDays(-2), HistoryEventType::created, QStringLiteral("Created")}};
  // Of eight past serials in a row, one is missed, one cancelled and six completed. Other rows
  // keep the upcoming state from scheduledTask().
  if (past) {
    if (i % 8 == 1) {
      row.state = QStringLiteral("missed");
      history.append({row.end, HistoryEventType::missed, formatClock(row.end)});
    } else if (i % 8 == 5) {
      row.state = QStringLiteral("cancelled");
    } else {
      row.state = QStringLiteral("completed");
      row.completionRatio = 1.0;
      row.completedSegmentsJson = encodeCompletedSegments({{row.start, row.end}});
      history.append({row.end, HistoryEventType::completed, formatClock(row.end)});
    }
    row.updatedAt = row.end;
  }
  row.createdAt = start.addDays(-2);
  row.historyJson = encodeHistory(history);
  return row;
}

}  // namespace

Status fillHistory(AppDatabase& db, const QDateTime& now, int count, int ahead, int leftOpen) {
  int blockIds = 0;
  // Encoded once and shared by all the rows, so the block ids repeat from task to task.
  const std::optional<QString> pages =
      encodePageBlocks(defaultPageBlocks([&] { return QStringLiteral("b%1").arg(++blockIds); }));
  const QDate today = now.date();
  // Rounds the day down for slots before today: slot -1 is yesterday's last, where plain division
  // would put it on today at a negative place. QTime::addSecs() wraps at midnight, so a day has
  // room for at most 26 slots from 07:00.
  const auto slotStart = [&](int slot) {
    const int day = slot >= 0 ? slot / kHistoryTasksPerDay
                              : -((-slot - 1) / kHistoryTasksPerDay) - 1;
    const int inDay = slot - day * kHistoryTasksPerDay;
    return QDateTime(today.addDays(day), QTime(7, 0).addSecs(inDay * 2400LL));
  };
  // Slots count from today's first; the first one after now takes the first task ahead.
  int firstAhead = 0;
  while (slotStart(firstAhead) <= now) ++firstAhead;
  const int behind = count - ahead;
  // With count 1000, ahead 300 and leftOpen 20, tasks 0 to 679 are past, 680 to 699 have started
  // but stay upcoming, and 700 takes the first slot after now, with serial 1000000.
  return insertTasks(db, count, [&](int i) {
    const int slot = i - behind + firstAhead;
    // Counted from the first task ahead, so that planners of any size agree on the tasks near
    // now.
    const int serial = kSerialBase + i - behind;
    return historyTask(serial, slotStart(slot), i < behind - leftOpen, pages);
  });
}

// Stops at the first write that fails and returns its error; nothing here takes back what was
// already written.
Status fillNotes(TaskRepository& repository, const QDateTime& now) {
  for (int i = 0; i < 200; ++i) {
    auto pin = repository.markers().addPin(QStringLiteral("Pinned thought %1 about the garden").arg(i));
    if (!pin) return Status::failure(pin.error());
  }
  for (int i = 0; i < 365; ++i) {
    if (Status noted = repository.markers().setDailyNote(
            QStringLiteral("Day %1 went fine, quarterly plan").arg(i), now.addDays(-i));
        !noted) {
      return noted;
    }
  }
  // Lays the cards out 40 to a row, 200 apart: card 85 lands in column 5 of row 2, at (1000, 400).
  for (int i = 0; i < 2000; ++i) {
    auto card = repository.boards().addBoardItem({double(i % 40) * 200, double(i / 40) * 200},
                                                 std::nullopt, BoardItemKind::note,
                                                 QStringLiteral("Moodboard idea %1").arg(i));
    if (!card) return Status::failure(card.error());
  }
  return Status::success();
}

}  // namespace nolvex::bench
