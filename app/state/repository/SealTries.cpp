/*
 * Turns the number of wrong codes since the last right one, and the time of the latest, into a
 * wait.
 */
#include "state/repository/SealTries.h"

#include <algorithm>

namespace nolvex {

qint64 SealTries::secondsToWait(const QString& taskId, const QDateTime& now) const {
  const auto found = misses_.constFind(taskId);
  if (found == misses_.constEnd() || found->count < kFreeTries) return 0;
  // 1 s after the third wrong code, then doubling up to an hour.
  const int doublings = std::min(found->count - kFreeTries, 12);
  // The fifth wrong code gives 1 << 2 = 4 s; from the fifteenth on, 1 << 12 = 4096 is cut to 3600.
  const qint64 wait = std::min<qint64>(qint64{1} << doublings, kLongestWaitSeconds);
  return std::max<qint64>(0, wait - found->last.secsTo(now));
}

bool SealTries::allowed(const QString& taskId, const QDateTime& now) const {
  return secondsToWait(taskId, now) == 0;
}

void SealTries::record(const QString& taskId, bool right, const QDateTime& now) {
  if (right) {
    misses_.remove(taskId);
    return;
  }
  Misses& misses = misses_[taskId];
  ++misses.count;
  misses.last = now;
}

}  // namespace nolvex
