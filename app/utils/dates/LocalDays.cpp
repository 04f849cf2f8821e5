/*
 * Joins a calendar day and a clock time into local time.
 */
#include "utils/dates/LocalDays.h"

#include <QTime>

namespace nolvex {

QDateTime localAt(QDate day, int hour, int minute) {
  return QDateTime(day, QTime(hour, minute), Qt::LocalTime);
}

}  // namespace nolvex
