#pragma once
// The dates a weekday-set or monthly rule gives after a start, in local calendar days.

#include <QDate>
#include <QDateTime>
#include <QList>

#include "models/schedule/RelativeRule.h"
#include "models/schedule/WeekdaySetRule.h"

namespace nolvex {

// Up to count chosen days after the start's own day, each at the start's hour and minute.
QList<QDateTime> nextWeekdayOccurrences(const WeekdaySetRule& rule, const QDateTime& start,
                                        int count);

// The rule's day in the month holding the given date.
QDate resolveInMonth(const RelativeRule& rule, QDate dayInMonth);

// Up to 12 of the rule's days strictly after the start, looking 36 months ahead, each at the
// start's hour and minute.
QList<QDateTime> nextOccurrences(const RelativeRule& rule, const QDateTime& start);

}  // namespace nolvex
