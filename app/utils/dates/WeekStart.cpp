/*
 * Finds the midnight a week starts at by stepping back whole calendar days.
 */
#include "utils/dates/WeekStart.h"

#include "utils/dates/LocalDays.h"

namespace nolvex {

QDateTime weekStart(const QDateTime& time) {
  const QDate day = time.toLocalTime().date();
  // Monday is day 1 and moves by 0; Sunday is day 7 and moves back 6.
  return localAt(day.addDays(1 - day.dayOfWeek()));
}

}  // namespace nolvex
