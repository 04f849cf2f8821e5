#pragma once
// An absolute instant with microsecond precision, and its bridges to local calendar time.

#include <QDate>
#include <QDateTime>
#include <chrono>

namespace nolvex {

// Microseconds since the Unix epoch. Differences are taken between instants, so a
// daylight-saving change never bends the time axis; calendar work goes through local time.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;
using Micros = std::chrono::microseconds;

Instant instantFromMicros(qint64 micros);
Instant instantFromMillis(qint64 millis);
Instant instantFromSeconds(qint64 seconds);
Instant instantFrom(const QDateTime& time);

qint64 microsOf(Instant t);
// Milliseconds since the epoch, rounded toward earlier times (also before 1970).
qint64 floorMillisOf(Instant t);

// The local date-time of the instant; sub-millisecond parts are dropped toward earlier times.
QDateTime toLocalDateTime(Instant t);
QDate localDateOf(Instant t);
// The first moment of the local calendar day (midnight, or the first valid time after a
// daylight-saving gap that swallows midnight).
Instant startOfLocalDay(const QDate& day);
// The local wall-clock time on that day; a time inside a daylight-saving gap is read with the
// offset in force before the gap, so it lands as far past the gap's start as it names.
Instant localInstantAt(const QDate& day, const QTime& time);
Instant localMidnightOf(Instant t);

// Microseconds as a double count of seconds.
double secondsOf(Micros d);
// Whole seconds, milliseconds or microseconds, each rounded half away from zero.
Micros roundedSeconds(double seconds);
Micros roundedMillis(double millis);
Micros roundedMicros(double micros);

}  // namespace nolvex
