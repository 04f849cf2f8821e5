/*
 * Lists the dates on which a repeating task falls after its start, by stepping through days for a
 * weekday set and through months for a monthly rule. Both searches are bounded, so a rule that
 * yields few dates or none still ends.
 */
#include "models/schedule/RecurrenceDates.h"

#include "utils/dates/LocalDays.h"

namespace nolvex {
namespace {

constexpr int kMonthsAhead = 36;
constexpr int kMaxMonthlyDates = 12;

// Days from weekday `from` forward to weekday `to`, 0 to 6.
int daysForward(int from, int to) {
  // The remainder of a negative number is negative in C++, hence the second step: from 5 to 2, -3
  // + 7 gives 4.
  return ((to - from) % 7 + 7) % 7;
}

}  // namespace

QList<QDateTime> nextWeekdayOccurrences(const WeekdaySetRule& rule, const QDateTime& start,
                                        int count) {
  QList<QDateTime> dates;
  const QDate first = start.date();
  const QTime time = start.time();
  // A chosen weekday returns within 7 days, so 7 × count days are enough; an empty set runs to the
  // limit and gives no dates.
  const qint64 limit = 7LL * count + 7;
  for (qint64 offset = 1; offset <= limit && dates.size() < count; ++offset) {
    const QDate day = first.addDays(offset);
    if (rule.selected.count(day.dayOfWeek())) dates << localAt(day, time.hour(), time.minute());
  }
  return dates;
}

QDate resolveInMonth(const RelativeRule& rule, QDate dayInMonth) {
  const QDate firstDay(dayInMonth.year(), dayInMonth.month(), 1);
  if (!rule.ordinal) {
    const QDate lastDay = firstDay.addMonths(1).addDays(-1);
    // The arguments are swapped to count backward: if the month ends on weekday 2 and the rule
    // wants 5, it steps back 4 days.
    return lastDay.addDays(-daysForward(rule.weekday, lastDay.dayOfWeek()));
  }
  // Ordinals count from 1: for the second weekday 2 in a month starting on weekday 4, 5 + 7 days
  // after the 1st is the 13th.
  return firstDay.addDays(daysForward(firstDay.dayOfWeek(), rule.weekday) +
                          7 * (*rule.ordinal - 1));
}

QList<QDateTime> nextOccurrences(const RelativeRule& rule, const QDateTime& start) {
  QList<QDateTime> dates;
  const QDate firstOfMonth(start.date().year(), start.date().month(), 1);
  const QTime time = start.time();
  for (int i = 0; i < kMonthsAhead && dates.size() < kMaxMonthlyDates; ++i) {
    const QDate day = resolveInMonth(rule, firstOfMonth.addMonths(i));
    const QDateTime candidate = localAt(day, time.hour(), time.minute());
    // The search begins in the start's own month, where the rule's day may already be past or be
    // the start itself.
    if (candidate > start) dates << candidate;
  }
  return dates;
}

}  // namespace nolvex
