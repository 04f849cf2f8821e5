/*
 * Drives a maintenance pass by working one step, then queuing the next on the event loop until the
 * pass reports that it is done.
 */
#include "state/shell/AutoStateSlices.h"

#include <QTimer>
#include <exception>

#include "core/Diagnostics.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

namespace {

const QString kFailurePhrase = QStringLiteral("maintenance step syncAutoStates failed");

}  // namespace

AutoStateSlices::AutoStateSlices(std::shared_ptr<TaskRepository> repository)
    : repository_(std::move(repository)) {}

void AutoStateSlices::start() {
  if (pass_) return;
  pass_ = repository_->maintenance().startAutoStates();
  next();
}

void AutoStateSlices::next() {
  if (!pass_) return;
  try {
    // A failed status is only printed; whether the pass goes on still depends on its done flag.
    if (Status stepped = repository_->maintenance().continueAutoStates(*pass_); !stepped) {
      printDiagnostic(kFailurePhrase, stepped.error());
    }
  } catch (const std::exception& error) {
    // An exception ends the pass, which stops the queued steps and lets a later start begin a new
    // one.
    pass_->done = true;
    printDiagnostic(kFailurePhrase, QString::fromUtf8(error.what()));
  }
  if (pass_->done) {
    pass_.reset();
    return;
  }
  QTimer::singleShot(0, this, &AutoStateSlices::next);
}

}  // namespace nolvex
