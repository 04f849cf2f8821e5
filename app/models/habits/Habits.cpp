/*
 * Groups tagged tasks into habits and works out marks, runs and wording for each. from collects
 * the groups and passes each to habitOf, which sorts the tasks, reduces them to one mark a day and
 * hands the finished day list to streak and best. Days are local calendar days, and today comes
 * from the now that is passed in. Runs are counted inside the 70-day window only.
 */
#include "models/habits/Habits.h"

#include <QHash>
#include <algorithm>

#include "models/task/TaskBlockX.h"

namespace nolvex {

namespace {

// The habit of one group of tasks, given today's date.
Habit habitOf(std::vector<TaskBlock> tasks, QDate today) {
  // The title and timeOf below both rely on this order, taking the latest task from the back.
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
  QHash<QDate, HabitDay> marked;
  for (const TaskBlock& task : tasks) {
    if (task.unscheduled) continue;
    const QDate day = task.start.toLocalTime().date();
    // One completed task settles its day: a done mark is never overwritten, while a miss gives way
    // to a later completion on the same day.
    if (marked.value(day, HabitDay::notAsked) == HabitDay::done) continue;
    marked.insert(day, TaskBlockX::blockState(task) == BlockState::completed ? HabitDay::done
                                                                             : HabitDay::missed);
  }
  Habit habit;
  // Runs from 69 days back to 0, which puts the oldest day first and today last, as streak
  // expects.
  for (int back = Habit::kDays - 1; back >= 0; --back) {
    habit.days.append(marked.value(today.addDays(-back), HabitDay::notAsked));
  }
  // The group is never empty, because from lists a key only when it adds a task. The latest task's
  // title names the habit, so a renamed series shows its newest name.
  const QString last = tasks.back().title;
  habit.title = last.trimmed().isEmpty() ? QStringLiteral("Untitled") : last;
  habit.streak = Habits::streak(habit.days);
  habit.best = Habits::best(habit.days);
  habit.time = Habits::timeOf(tasks);
  return habit;
}

}  // namespace

bool Habits::marks(const TaskBlock& task) {
  for (const QString& tag : TaskBlockX::tags(task)) {
    if (tag.trimmed().toLower() == QLatin1String("habit")) return true;
  }
  return false;
}

QList<Habit> Habits::from(const SharedTaskList& tasks, const QDateTime& now) {
  // QHash has no dependable order, so the keys are listed separately as first met; the stable sort
  // below then keeps that order among equal streaks.
  QStringList keys;
  QHash<QString, std::vector<TaskBlock>> groups;
  for (const TaskBlock& task : tasks) {
    if (!marks(task)) continue;
    const QString key = task.recurrenceId ? *task.recurrenceId : task.title.trimmed().toLower();
    // Tasks outside a series that have a blank title are left out, as they would otherwise all
    // fall into one group.
    if (key.isEmpty()) continue;
    auto& group = groups[key];
    if (group.empty()) keys.append(key);
    group.push_back(task);
  }
  const QDate today = now.toLocalTime().date();
  QList<Habit> habits;
  for (const QString& key : keys) habits.append(habitOf(groups.value(key), today));
  std::stable_sort(habits.begin(), habits.end(),
                   [](const Habit& a, const Habit& b) { return a.streak > b.streak; });
  return habits;
}

// Expects tasks in ascending start order and walks from the back; gives none when all of them are
// unscheduled.
std::optional<QDateTime> Habits::timeOf(const std::vector<TaskBlock>& sorted) {
  for (auto task = sorted.rbegin(); task != sorted.rend(); ++task) {
    if (!task->unscheduled) return task->start;
  }
  return std::nullopt;
}

QString Habits::spoken(const Habit& habit) {
  if (habit.streak > 1) return QString::number(habit.streak) + QStringLiteral(" days running");
  if (habit.streak == 1) return QStringLiteral("done today");
  if (!habit.everDone()) return QStringLiteral("not started yet");
  if (habit.best < 2) return QStringLiteral("ready when you are");
  return QStringLiteral("best run ") + QString::number(habit.best);
}

int Habits::streak(const QList<HabitDay>& days) {
  int count = 0;
  for (auto day = days.rbegin(); day != days.rend(); ++day) {
    if (*day == HabitDay::missed) break;
    if (*day == HabitDay::done) ++count;
  }
  return count;
}

int Habits::best(const QList<HabitDay>& days) {
  int run = 0;
  int longest = 0;
  for (HabitDay day : days) {
    // The run grows before it is compared. Done, not asked, done, missed, done gives 2, as the
    // unasked day neither adds nor resets.
    if (day == HabitDay::done) longest = std::max(longest, ++run);
    if (day == HabitDay::missed) run = 0;
  }
  return longest;
}

}  // namespace nolvex
