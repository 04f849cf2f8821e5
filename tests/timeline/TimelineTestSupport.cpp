/*
 * Switches the process's time zone through TZ and converts between wall times and instants; tzset
 * has to follow each change so that the C library reads it.
 */
#include "TimelineTestSupport.h"

#include <ctime>

namespace nolvex::testing {

ScopedTimeZone::ScopedTimeZone(const char* zone)
    : previous_(qgetenv("TZ")), hadPrevious_(qEnvironmentVariableIsSet("TZ")) {
  qputenv("TZ", zone);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  // An empty TZ differs from an unset one, so the flag decides, not the saved text.
  if (hadPrevious_) {
    qputenv("TZ", previous_);
  } else {
    qunsetenv("TZ");
  }
  tzset();
}

Instant localAt(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  return instantFrom(
      QDateTime(QDate(year, month, day), QTime(hour, minute, second, millisecond), Qt::LocalTime));
}

QString wallTime(Instant t) {
  return toLocalDateTime(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

}  // namespace nolvex::testing
