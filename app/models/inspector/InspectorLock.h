#pragma once
// The one lock rule of a task on screen: hard-locked for good a day past an unfinished end,
// otherwise locked once a tenth of its span has passed or it is completed, until "Edit" lifts it.

#include <QDateTime>
#include <QString>
#include <optional>

namespace nolvex {

struct TaskBlock;

inline constexpr double kLockElapsedFraction = 0.1;

struct InspectorLock {
  bool hardLocked = false;
  bool completed = false;
  // How far now lies between start and end, 0..1 (1 for a span under a millisecond).
  double fraction = 0;
  // The task's id is the one the toolbar's "Edit" unlocked.
  bool unlocked = false;
  bool readingSwitch = false;
  bool locked = false;

  bool operator==(const InspectorLock&) const = default;
};

InspectorLock inspectorLockFor(const TaskBlock& row, const QDateTime& now,
                               const std::optional<QString>& unlockedTaskId, bool readingSwitch);

// What the lock banner says and offers.
enum class LockBannerCase { reading, hardLocked, running };

struct LockBanner {
  LockBannerCase kind = LockBannerCase::running;
  QString message;
  // The icon's name in the bundled icon font.
  QString icon;
  // "Edit": only while the reading switch is on and the task is neither hard-locked nor done.
  bool offersEdit = false;
  // "Do it again": only while the task is completed or hard-locked.
  bool offersDoItAgain = false;
};

// The banner of a locked task; none while it is not locked.
std::optional<LockBanner> lockBannerFor(const InspectorLock& lock);

}  // namespace nolvex
