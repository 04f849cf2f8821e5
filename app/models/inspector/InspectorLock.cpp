/*
 * Turns a row and a moment into a lock verdict, and that verdict into the banner's words and
 * buttons. The banner is built from the InspectorLock alone, so it can't disagree with the lock
 * about the reason.
 */
#include "models/inspector/InspectorLock.h"

#include "models/task/TaskBlockX.h"

namespace nolvex {

InspectorLock inspectorLockFor(const TaskBlock& row, const QDateTime& now,
                               const std::optional<QString>& unlockedTaskId, bool readingSwitch) {
  InspectorLock lock;
  lock.hardLocked = TaskBlockX::isHardLocked(row, now);
  lock.fraction = TaskBlockX::elapsedFraction(row, now);
  lock.completed = TaskBlockX::blockState(row) == BlockState::completed;
  lock.unlocked = unlockedTaskId && *unlockedTaskId == row.id;
  lock.readingSwitch = readingSwitch;
  // "Edit" lifts only the elapsed-time and completed locks; the reading switch and a hard lock
  // hold whatever was unlocked. A fraction of exactly 0.1 already locks.
  lock.locked = readingSwitch || lock.hardLocked ||
                ((lock.fraction >= kLockElapsedFraction || lock.completed) && !lock.unlocked);
  return lock;
}

std::optional<LockBanner> lockBannerFor(const InspectorLock& lock) {
  if (!lock.locked) return std::nullopt;
  LockBanner banner;
  banner.offersEdit = lock.readingSwitch && !lock.hardLocked && !lock.completed;
  banner.offersDoItAgain = lock.completed || lock.hardLocked;
  // offersEdit already rules out a hard-locked or completed task, so a hard lock takes precedence
  // over the reading switch.
  if (banner.offersEdit) {
    banner.kind = LockBannerCase::reading;
    banner.icon = QStringLiteral("menu_book");
    banner.message = QStringLiteral("Reading. Nothing here can be changed by accident.");
  } else if (lock.hardLocked) {
    banner.kind = LockBannerCase::hardLocked;
    banner.icon = QStringLiteral("lock_clock");
    banner.message = QStringLiteral("Closed — a day past its end with nothing done.");
  } else {
    banner.kind = LockBannerCase::running;
    banner.icon = QStringLiteral("lock");
    banner.message =
        QStringLiteral("Locked while this task runs. Tap Edit on the toolbar to make changes.");
  }
  return banner;
}

}  // namespace nolvex
