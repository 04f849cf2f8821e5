#pragma once
// Local date-times of stored seconds, each made once and handed out again while the local time
// zone stays the one it was made in.

#include <QDateTime>

namespace nolvex {

// QDateTime::fromSecsSinceEpoch(seconds) in local time, the same value to every field. Qt asks
// the C library for each local conversion, which looks at the zone's file again every time; an
// answer made before on this thread is copied instead while the zone is unchanged.
QDateTime localTimeOfSecond(qint64 seconds);

// While one is alive on a thread, that thread's conversions trust the zone as checked when the
// outermost one began: a read of many rows looks at the zone once, not once a value. It holds
// the zone steady (LocalTimeZone::Steady) meanwhile, so the zone cannot change under the read.
class LocalZoneCheckedOnce {
 public:
  LocalZoneCheckedOnce();
  ~LocalZoneCheckedOnce();
  LocalZoneCheckedOnce(const LocalZoneCheckedOnce&) = delete;
  LocalZoneCheckedOnce& operator=(const LocalZoneCheckedOnce&) = delete;
};

}  // namespace nolvex
