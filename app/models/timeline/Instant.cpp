/*
 * Converts between microsecond instants, Qt date-times and local calendar days. Qt's side counts
 * whole milliseconds, so a trip through QDateTime loses the finer part. The day functions build on
 * toLocalDateTime and instantFrom, and so depend on the system's time zone.
 */
#include "models/timeline/Instant.h"

#include <cmath>

namespace nolvex {

Instant instantFromMicros(qint64 micros) {
  return Instant(Micros(micros));
}

Instant instantFromMillis(qint64 millis) {
  return Instant(std::chrono::milliseconds(millis));
}

Instant instantFromSeconds(qint64 seconds) {
  return Instant(std::chrono::seconds(seconds));
}

Instant instantFrom(const QDateTime& time) {
  return instantFromMillis(time.toMSecsSinceEpoch());
}

qint64 microsOf(Instant t) {
  return t.time_since_epoch().count();
}

qint64 floorMillisOf(Instant t) {
  // Flooring differs from a plain cast before 1970: -1 microsecond becomes -1 millisecond, not 0.
  return std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

QDateTime toLocalDateTime(Instant t) {
  return QDateTime::fromMSecsSinceEpoch(floorMillisOf(t), Qt::LocalTime);
}

QDate localDateOf(Instant t) {
  return toLocalDateTime(t).date();
}

Instant startOfLocalDay(const QDate& day) {
  return instantFrom(day.startOfDay(Qt::LocalTime));
}

Instant localInstantAt(const QDate& day, const QTime& time) {
  const QDateTime local(day, time, Qt::LocalTime);
  if (local.isValid()) return instantFrom(local);
  // Read the wall time as UTC, then subtract the offset in force a day earlier. With 02:30 skipped
  // by a change from +1 h to +2 h, this gives 01:30 UTC, shown locally as 03:30.
  const qint64 wallMillis = QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch();
  const qint64 dayMillis = 86400000;
  const int offsetBefore =
      QDateTime::fromMSecsSinceEpoch(wallMillis - dayMillis, Qt::LocalTime).offsetFromUtc();
  return instantFromMillis(wallMillis - qint64{offsetBefore} * 1000);
}

Instant localMidnightOf(Instant t) {
  return startOfLocalDay(localDateOf(t));
}

double secondsOf(Micros d) {
  return static_cast<double>(d.count()) / 1e6;
}

Micros roundedSeconds(double seconds) {
  return std::chrono::seconds(std::llround(seconds));
}

Micros roundedMillis(double millis) {
  return std::chrono::milliseconds(std::llround(millis));
}

Micros roundedMicros(double micros) {
  return Micros(std::llround(micros));
}

}  // namespace nolvex
