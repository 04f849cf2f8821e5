#pragma once
// Helpers of the timeline tests: a scoped time zone and local instants written as wall times.

#include <QByteArray>
#include <QDateTime>

#include "models/timeline/Instant.h"

namespace nolvex::testing {

// Sets TZ for the lifetime of the object and restores the previous zone afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  QByteArray previous_;
  bool hadPrevious_;
};

// The local wall time as an instant (the first occurrence in a repeated hour).
Instant localAt(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                int millisecond = 0);

// The instant's local wall time as "2025-03-05 10:00:00.000".
QString wallTime(Instant t);

}  // namespace nolvex::testing
