/*
 * Turns the planner's tasks and one moment into the short text cards of the dashboard.
 * buildDayBriefs has sortDay drop the tasks that don't count and put the rest into sorted groups;
 * nowSet and aheadSet then read those groups and add cards with fixed weights to a CardSet. Both
 * sets depend on the order inside the groups, because a card that names one task usually takes the
 * front one. Nothing is kept between calls, and the clock is never read here: the caller passes
 * the moment in.
 */
#include "models/dashboard/DayBrief.h"

#include <algorithm>
#include <chrono>

#include "models/task/TaskEnums.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"

namespace nolvex {

namespace {

using Tasks = std::vector<TaskBlock>;

// The day's tasks sorted into the groups the cards speak of.
struct DayGroups {
  Tasks running;
  Tasks slipped;
  Tasks later;
  Tasks tomorrow;
  Tasks done;
};

// The earlier moment goes first, otherwise the length comes out negative.
QString span(const QDateTime& from, const QDateTime& to) {
  return formatDuration(std::chrono::milliseconds(from.msecsTo(to)));
}

// A task lands in one group at most. With now at 10:00, a task from 9:00 to 10:00 has slipped, one
// from 10:00 to 11:00 is running, one at 15:00 today is later, and one that starts the day after
// tomorrow is left out.
DayGroups sortDay(const Tasks& tasks, const QDateTime& now) {
  // Calendar days, so that a day of 23 or 25 hours still ends at the next midnight.
  const QDateTime today = now.date().startOfDay();
  const QDateTime tomorrow = now.date().addDays(1).startOfDay();
  const QDateTime dayAfter = now.date().addDays(2).startOfDay();
  // Both comparisons are strict: a task that ended exactly at midnight belongs to yesterday, while
  // one from 23:00 to 00:30 still counts for the new day.
  const auto overlapsToday = [&](const TaskBlock& task) {
    return task.start < tomorrow && task.end > today;
  };
  DayGroups groups;
  for (const TaskBlock& task : tasks) {
    if (task.deleted || task.unscheduled) continue;
    const BlockState state = BlockStateX::fromName(task.state);
    // The state is tested before the times, so a task completed early shows as done and not as
    // running or later. One completed on another day is dropped by the continue.
    if (state == BlockState::completed) {
      if (overlapsToday(task)) groups.done.push_back(task);
      continue;
    }
    if (state == BlockState::cancelled) continue;
    if (task.start <= now && now < task.end) {
      groups.running.push_back(task);
    } else if (now < task.end) {
      // The start lies after now here, since a started task with time left was caught by the
      // branch above.
      if (task.start < tomorrow) {
        groups.later.push_back(task);
      } else if (task.start < dayAfter) {
        groups.tomorrow.push_back(task);
      }
    } else if (overlapsToday(task)) {
      groups.slipped.push_back(task);
    }
  }
  const auto byEnd = [](const TaskBlock& a, const TaskBlock& b) { return a.end < b.end; };
  const auto byStart = [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; };
  // The running task that ends soonest comes first.
  std::stable_sort(groups.running.begin(), groups.running.end(), byEnd);
  // The swapped arguments put the latest end first, so the front is the task that slipped most
  // recently, the one nowSet names.
  std::stable_sort(groups.slipped.begin(), groups.slipped.end(),
                   [&](const TaskBlock& a, const TaskBlock& b) { return byEnd(b, a); });
  std::stable_sort(groups.later.begin(), groups.later.end(), byStart);
  std::stable_sort(groups.tomorrow.begin(), groups.tomorrow.end(), byStart);
  return groups;
}

// The cards of one set in the order they are made; ordered by weight when taken.
struct CardSet {
  BriefSlot slot;
  QList<DayBrief> cards;

  void add(QString heading, QString line, std::optional<QString> detail,
           std::optional<QString> taskId, int weight) {
    cards.append(DayBrief{slot, std::move(heading), std::move(line), std::move(detail),
                          std::move(taskId), weight});
  }
  // Sorts a copy and leaves the cards as made. The sort has to be stable: several running tasks
  // all weigh 100 and must stay in the order of their ends.
  QList<DayBrief> byWeight() const {
    QList<DayBrief> ordered = cards;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const DayBrief& a, const DayBrief& b) { return a.weight > b.weight; });
    return ordered;
  }
};

QList<DayBrief> nowSet(const DayGroups& day, const QDateTime& now) {
  CardSet cards{BriefSlot::now};
  for (const TaskBlock& task : day.running) {
    cards.add(QStringLiteral("NOW"), briefTitle(task),
              span(now, task.end) + QStringLiteral(" left"), task.id, 100);
  }
  if (!day.slipped.empty()) {
    const TaskBlock& last = day.slipped.front();
    cards.add(QStringLiteral("OVERDUE"), briefTitle(last),
              QStringLiteral("ended ") + span(last.end, now) + QStringLiteral(" ago"), last.id, 90);
  }
  // Needs two, because a single slipped task is already named by the card above.
  if (day.slipped.size() >= 2) {
    cards.add(QStringLiteral("OVERDUE"),
              QString::number(day.slipped.size()) + QStringLiteral(" tasks slipped today"),
              QStringLiteral("reopen or let them go"), std::nullopt, 60);
  }
  // A gap of 60 seconds or less is not announced as free time. The front of the later group starts
  // first, so it is what ends the gap.
  if (day.running.empty() && !day.later.empty() && now.secsTo(day.later.front().start) > 60) {
    const QDateTime start = day.later.front().start;
    cards.add(QStringLiteral("FREE"), QStringLiteral("Clear for ") + span(now, start),
              QStringLiteral("until ") + formatClock(start), std::nullopt, 70);
  }
  const auto big = std::find_if(day.later.begin(), day.later.end(), [](const TaskBlock& task) {
    const TaskPriority priority = TaskPriorityX::fromName(task.priority);
    return priority == TaskPriority::high || priority == TaskPriority::anyhow;
  });
  // The search stops at the first important task. If that is also the first later task, no card is
  // made, as aheadSet already names it under UP NEXT.
  if (big != day.later.end() && big != day.later.begin()) {
    cards.add(QStringLiteral("BIG ONE TODAY"), briefTitle(*big),
              formatClock(big->start) + QStringLiteral(" · ") +
                  TaskPriorityX::label(TaskPriorityX::fromName(big->priority)).toLower(),
              big->id, 65);
  }
  if (!day.done.empty()) {
    qint64 worked = 0;
    // Adds up the whole blocks, including any part outside today: a task from 23:00 to 01:00
    // counts as two hours.
    for (const TaskBlock& task : day.done) worked += task.start.msecsTo(task.end);
    cards.add(QStringLiteral("DONE TODAY"),
              QString::number(day.done.size()) + QStringLiteral(" finished"),
              formatDuration(std::chrono::milliseconds(worked)) + QStringLiteral(" of work"),
              std::nullopt, 40);
  }
  // A fallback so that the set is never empty; any card made above suppresses it, even when no
  // task is running.
  if (cards.cards.isEmpty()) {
    cards.add(QStringLiteral("NOW"), QStringLiteral("Nothing running"),
              QStringLiteral("the day is yours"), std::nullopt, 0);
  }
  return cards.byWeight();
}

QList<DayBrief> aheadSet(const DayGroups& day, const QDateTime& now) {
  CardSet cards{BriefSlot::ahead};
  qint64 leftMs = 0;
  for (const Tasks* group : {&day.running, &day.later}) {
    for (const TaskBlock& task : *group) {
      // A running task counts only from now on. At 10:30, one from 10:00 to 11:00 and one from
      // 14:00 to 15:00 leave 30 + 60 = 90 minutes. The outer maximum keeps a block whose end
      // precedes its start from lowering the sum.
      leftMs += std::max<qint64>(0, std::max(task.start, now).msecsTo(task.end));
    }
  }
  if (!day.later.empty()) {
    const TaskBlock& next = day.later.front();
    cards.add(QStringLiteral("UP NEXT"), briefTitle(next),
              formatClock(next.start) + QStringLiteral(" · in ") + span(now, next.start), next.id,
              100);
    if (leftMs > 0) {
      cards.add(
          QStringLiteral("LEFT TODAY"), formatDuration(std::chrono::milliseconds(leftMs)),
          QString::number(day.running.size() + day.later.size()) + QStringLiteral(" still to do"),
          std::nullopt, 80);
    }
  }
  if (day.later.size() >= 2) {
    QStringList following;
    // Starts at 1 because UP NEXT has already named task 0, and stops after two: with five later
    // tasks, only 1 and 2 are listed.
    for (size_t i = 1; i < std::min<size_t>(3, day.later.size()); ++i) {
      following << formatClock(day.later[i].start) + QLatin1Char(' ') + briefTitle(day.later[i]);
    }
    cards.add(QStringLiteral("THEN"), following.join(QStringLiteral(" · ")),
              QStringLiteral("finishing ") + formatClock(day.later.back().end), std::nullopt, 70);
  }
  // The opposite case of UP NEXT, so the ahead set holds at least one card whatever the day looks
  // like.
  if (day.later.empty()) {
    const bool anyDone = !day.done.empty();
    cards.add(QStringLiteral("REST OF TODAY"),
              anyDone ? QStringLiteral("All done") : QStringLiteral("Nothing scheduled"),
              anyDone ? std::optional<QString>(QString::number(day.done.size()) +
                                               QStringLiteral(" finished today"))
                      : std::nullopt,
              std::nullopt, 90);
  }
  if (!day.tomorrow.empty()) {
    const TaskBlock& first = day.tomorrow.front();
    QString detail = QStringLiteral("starts ") + formatClock(first.start);
    // The count includes the task named on the card, so it would add nothing for a single one.
    if (day.tomorrow.size() >= 2) {
      detail +=
          QStringLiteral(" · ") + QString::number(day.tomorrow.size()) + QStringLiteral(" planned");
    }
    cards.add(QStringLiteral("TOMORROW"), briefTitle(first), detail, first.id, 50);
  }
  return cards.byWeight();
}

}  // namespace

QString briefTitle(const TaskBlock& task) {
  const QString title = task.title.trimmed();
  return title.isEmpty() ? QStringLiteral("Untitled task") : title;
}

// The tasks are grouped once, so both sets describe the same split of the day.
QList<DayBrief> buildDayBriefs(const std::vector<TaskBlock>& tasks, const QDateTime& now) {
  const DayGroups day = sortDay(tasks, now);
  return nowSet(day, now) + aheadSet(day, now);
}

}  // namespace nolvex
