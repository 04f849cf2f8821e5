/*
 * Drives one import's progress card, cancel and write on the thread of the event loop. A cancel
 * sets a flag shared with the worker and also stops a write under way, and the flag is not cleared
 * again, so it holds for later steps of the job.
 */
#include "widgets/imports/ImportJob.h"

#include "core/cells/Container.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

// Owned by the application, not the view, so the import goes on if the view is destroyed.
ImportJob::ImportJob(Container& container, QWidget* view, const QString& title,
                     std::shared_ptr<void> keep)
    : QObject(QCoreApplication::instance()),
      container_(container),
      progress_(new WorkProgress(container, view, title)),
      keep_(std::move(keep)) {
  progress_->setParent(this);
  connect(progress_, &WorkProgress::cancelRequested, this, [this] {
    cancelled_->store(true);
    if (run_) run_->cancel();
  });
  poll_.setInterval(WorkProgress::kPollMs);
  // The worker stores thousandths and the timer picks them up here: 250 shows as 0.25.
  connect(&poll_, &QTimer::timeout, this,
          [this] { progress_->setFraction(permille_->load() / 1000.0); });
}

ImportJob::~ImportJob() = default;

void ImportJob::follow(const QString& stage) {
  progress_->resume();
  progress_->setStage(stage);
  progress_->setFraction(0);
  permille_->store(0);
  poll_.start();
}

void ImportJob::pause() {
  poll_.stop();
  progress_->park();
}

void ImportJob::write(const QString& stage, ImportWrite write, WriteDone done) {
  progress_->resume();
  progress_->setStage(stage);
  progress_->setFraction(0);
  // A cancel made between steps starts no write, and `done` runs before this call returns.
  if (cancelled_->load()) {
    done(ImportWriteRun::End::cancelled, QString());
    return;
  }
  auto* run = new ImportWriteRun(container_.read(taskRepositoryProvider), std::move(write), this);
  run_ = run;
  // A write longer than one turn covers the window from the end of its first, before the window
  // takes any input, so nothing is changed under it.
  connect(run, &ImportWriteRun::progressed, progress_, [this](double fraction) {
    progress_->showNow();
    progress_->setFraction(fraction);
  });
  connect(run, &ImportWriteRun::finished, this,
          [run, done = std::move(done)](ImportWriteRun::End end, const QString& error) {
            run->deleteLater();
            done(end, error);
          });
  run->start();
}

void ImportJob::end() {
  poll_.stop();
  progress_->park();
  // Dropping the last share here runs the flow's end, after the card is gone.
  keep_.reset();
  deleteLater();
}

}  // namespace nolvex
