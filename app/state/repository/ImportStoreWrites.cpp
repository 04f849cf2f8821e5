/*
 * Runs an import's phases inside one write step, where the first failing unit ends the run and its
 * status is returned. The held-step calls for an import spread over several turns go straight to
 * the core.
 */
#include "state/repository/ImportStore.h"
#include "state/repository/RepositoryCore.h"

namespace nolvex {

Status ImportStore::writeNow(const ImportWrite& write) {
  return inStep(write.label, [&](WriteStep& step) {
    core_->expectRows(step, write.expectedRows);
    for (const ImportPhase& phase : write.phases) {
      // Read once per phase, so a count that changes while the phase writes does not move the
      // loop's end.
      const qsizetype units = phase.units();
      for (qsizetype unit = 0; unit < units; ++unit) {
        if (Status written = phase.write(step, unit); !written) return written;
      }
    }
    return Status::success();
  });
}

Status ImportStore::holdImportStep(const QString& label, qsizetype expectedRows) {
  return core_->holdStep(label, expectedRows);
}

Status ImportStore::writeInHeldStep(const StepBody& body) {
  return core_->runHeld(body);
}

void ImportStore::commitHeldStep(std::function<void(Status)> done) {
  core_->commitHeld(std::move(done));
}

void ImportStore::abandonHeldStep() {
  core_->abandonHeld();
}

}  // namespace nolvex
