/*
 * Drives sync from two timers. A tick loads the stored progress, publishes it and, unless backup
 * is off, starts a pass from it; when the pass ends, changed progress is stored first and then
 * published. Overlapping ticks need no check here, because the one CloudSync kept in sync_ turns
 * away a second run. Both the tick and the end of a pass check for a halt, so neither writes
 * afterwards.
 */
#include "state/sync/CloudSyncDriver.h"

#include "core/Clock.h"
#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "state/account/AuthCells.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/shell/BackgroundWork.h"
#include "state/sync/CloudSync.h"
#include "state/sync/CloudSyncCells.h"

namespace nolvex {

namespace {

// The stored progress, or none when it cannot be read.
std::optional<CloudSyncState> storedCloudSyncState(TaskRepository& repository) {
  const auto stored = repository.settings().cloudSyncState();
  if (!stored) return std::nullopt;
  return CloudSyncState::decode(*stored);
}

}  // namespace

CloudSyncDriver::CloudSyncDriver(Container& container, QObject* parent)
    : QObject(parent), container_(&container) {
  auto timers = container.read(alertTimersProvider);
  firstTimer_ = timers->start(kFirstTick, [this] { tick(); });
  armPeriod();
  // Before the planner's files are replaced: no further pass starts, and a pass in flight
  // stores nothing when it ends.
  connect(&container.read(backgroundWorkProvider), &BackgroundWork::haltRequested, this, [this] {
    firstTimer_.reset();
    periodTimer_.reset();
  });
}

bool CloudSyncDriver::halted() const {
  // The null test comes first, so a destroyed container is not read.
  return !container_ || container_->read(backgroundWorkProvider).halted();
}

CloudSyncDriver::~CloudSyncDriver() = default;

void CloudSyncDriver::armPeriod() {
  periodTimer_ = container_->read(alertTimersProvider)->start(kPeriod, [this] {
    // Armed before the tick, so the cycle continues however early tick returns.
    armPeriod();
    tick();
  });
}

void CloudSyncDriver::tick() {
  if (halted()) return;
  Container& container = *container_;
  const std::optional<Account> account = container.read(accountProvider);
  if (!account) return;
  auto repository = container.read(taskRepositoryProvider);
  const std::optional<CloudSyncState> stored = storedCloudSyncState(*repository);
  if (!stored) return;
  // Published before the off check, so the switch also learns of a stored off state.
  container.set(cloudSyncStatusProvider, stored);
  if (stored->off) return;
  if (!sync_) {
    sync_ = std::make_unique<CloudSync>(container.read(databaseProvider),
                                        container.read(cloudSyncTransportProvider),
                                        container.read(clockProvider));
  }
  sync_->run(*stored, account->id,
             [this, life = std::weak_ptr<int>(life_), repository, before = *stored](
                 CloudPass pass, CloudSyncState reached) {
               if (!life.lock() || halted()) return;
               // A run turned away because another is under way returns its state unchanged and so
               // writes nothing. A failed pass that got partway is stored.
               if (!reached.sameProgress(before)) {
                 // The switch may have been flipped while the pass ran: its choice stays.
                 const std::optional<CloudSyncState> now = storedCloudSyncState(*repository);
                 // Without the current choice nothing is written; the next tick starts again from
                 // the older progress.
                 if (!now) return;
                 reached.off = now->off;
                 if (!repository->settings().setCloudSyncState(reached.encode())) return;
               }
               // Reached only if any needed store succeeded; after a failed pass the status stays
               // as the tick published it.
               if (!pass.failed) container_->set(cloudSyncStatusProvider, std::optional(reached));
             });
}

}  // namespace nolvex
