#include "screens/RootStartWork.h"

#include <QTimer>

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/DatabaseProvider.h"
#include "mcp/McpCells.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/TaskRepository.h"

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
}

RootStartWork::~RootStartWork() = default;

void RootStartWork::runMaintenance() {
  if (container_ && plannerWritable(*container_))
    pass_.run(container_->read(maintenanceStepsProvider));
}

void RootStartWork::afterFirstFrame() {
  if (!container_) return;
  // Counts today as a day the planner was opened; the app-wide row tells when it already did.
  if (plannerWritable(*container_)) {
    if (Status opened = container_->read(taskRepositoryProvider)->recordAppOpen(); !opened) {
      printDiagnostic(QStringLiteral("could not record today's opening"), opened.error());
    }
  }
  // Reading the controller creates it, which starts the tool server when its switch is on.
  container_->read(mcpControllerProvider);
  runMaintenance();
}

void RootStartWork::armTimer() {
  // A chain of one-shot timers, each armed before its pass runs, keeps the 20-second rhythm
  // and lets tests drive it on a fake clock.
  if (!container_) return;
  timer_ = container_->read(alertTimersProvider)->start(kMaintenanceInterval, [this] {
    armTimer();
    runMaintenance();
  });
}

}  // namespace nolvex
