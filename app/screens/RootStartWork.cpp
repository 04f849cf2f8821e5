#include "screens/RootStartWork.h"

#include <QTimer>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpCells.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSearchPreparation.h"
#include "state/shell/BackgroundWork.h"

namespace nolvex {

namespace {

// A planner file that could not be opened, or one that is only read, gets no background writes.
bool plannerWritable(Container& container) {
  const auto& database = container.read(databaseProvider);
  return database->open().ok() && !database->isReadOnly();
}

}  // namespace

RootStartWork::RootStartWork(Container& container, QObject* parent)
    : QObject(parent), container_(&container) {
  QTimer::singleShot(0, this, &RootStartWork::afterFirstFrame);
  armTimer();
  // Before the planner's files are replaced: no pass runs again and the tool server stops, so no
  // agent writes into the database while it is closed.
  connect(&container.read(backgroundWorkProvider), &BackgroundWork::haltRequested, this, [this] {
    timer_.reset();
    if (container_) container_->read(mcpControllerProvider).stopForQuit();
  });
}

bool RootStartWork::halted() const {
  return !container_ || container_->read(backgroundWorkProvider).halted();
}

RootStartWork::~RootStartWork() = default;

void RootStartWork::runMaintenance() {
  if (!halted() && plannerWritable(*container_))
    pass_.run(container_->read(maintenanceStepsProvider));
}

void RootStartWork::afterFirstFrame() {
  if (halted()) return;
  // Counts today as a day the planner was opened; the app-wide row tells when it already did.
  if (plannerWritable(*container_)) {
    if (Status opened = container_->read(taskRepositoryProvider)->settings().recordAppOpen();
        !opened) {
      printDiagnostic(QStringLiteral("could not record today's opening"), opened.error());
    }
  }
  // Reading the controller creates it, which starts the tool server when its switch is on.
  container_->read(mcpControllerProvider);
  runMaintenance();
  // The search's first reading, long over a planner of years, goes to a worker from here.
  prepareTaskSearch(*container_->read(taskRepositoryProvider));
}

void RootStartWork::armTimer() {
  // A chain of one-shot timers, each armed before its pass runs, keeps the 20-second rhythm
  // and lets tests drive it on a fake clock.
  if (halted()) return;
  timer_ = container_->read(alertTimersProvider)->start(kMaintenanceInterval, [this] {
    armTimer();
    runMaintenance();
  });
}

}  // namespace nolvex
