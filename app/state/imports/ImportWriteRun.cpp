/*
 * Drives an import as a small state machine on a zero-interval timer. The first turn opens the
 * held step, later turns go on from the saved phase and unit, and the turn that finds no phase
 * left starts the commit. Failure, cancelling and success all end in finish(), which lets only the
 * first of them through.
 */
#include "state/imports/ImportWriteRun.h"

#include <QElapsedTimer>
#include <QPointer>
#include <exception>

#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

ImportWriteRun::ImportWriteRun(std::shared_ptr<TaskRepository> repository, ImportWrite write,
                               QObject* parent)
    : QObject(parent), repository_(std::move(repository)), write_(std::move(write)) {
  turns_.setInterval(0);
  connect(&turns_, &QTimer::timeout, this, &ImportWriteRun::turn);
}

ImportWriteRun::~ImportWriteRun() {
  if (held_) repository_->imports().abandonHeldStep();
}

void ImportWriteRun::start() {
  turns_.start();
}

void ImportWriteRun::cancel() {
  // Once the commit runs, what is written is kept: the run ends written.
  if (committing_) return;
  finish(End::cancelled);
}

double ImportWriteRun::fraction() const {
  const double phases = static_cast<double>(write_.phases.size());
  if (phase_ >= write_.phases.size() || phases == 0) return 1.0;
  // Phases weigh the same whatever their size: with 4 phases, unit 5 of 10 in the second gives (1
  // + 0.5) / 4 = 0.375.
  const double within = units_ > 0 ? static_cast<double>(unit_) / static_cast<double>(units_) : 0;
  return (static_cast<double>(phase_) + within) / phases;
}

void ImportWriteRun::turn() {
  if (ended_) return;
  if (!held_) {
    if (Status held = repository_->imports().holdImportStep(write_.label, write_.expectedRows);
        !held) {
      finish(End::failed, held.error());
      return;
    }
    held_ = true;
  }
  QElapsedTimer clock;
  clock.start();
  bool done = false;
  Status written = Status::success();
  try {
    written = repository_->imports().writeInHeldStep([&](WriteStep& step) {
      // The time is checked between units only, so one slow unit can overrun the turn.
      while (clock.elapsed() < kTurnMs) {
        if (phase_ >= write_.phases.size()) {
          done = true;
          return Status::success();
        }
        const ImportPhase& phase = write_.phases[phase_];
        // The count is asked for once, when the phase is reached; -1 marks it as not asked yet.
        if (units_ < 0) {
          units_ = phase.units();
          unit_ = 0;
        }
        // A phase with no units also leaves here, without a write.
        if (unit_ >= units_) {
          ++phase_;
          units_ = -1;
          continue;
        }
        if (Status one = phase.write(step, unit_); !one) return one;
        ++unit_;
      }
      return Status::success();
    });
  } catch (const std::exception& error) {
    written = Status::failure(QString::fromUtf8(error.what()));
  } catch (...) {
    written = Status::failure(QStringLiteral("unknown error"));
  }
  if (!written) {
    finish(End::failed, written.error());
    return;
  }
  if (!done) {
    emit progressed(fraction());
    return;
  }
  turns_.stop();
  // Cleared before the commit, so that neither finish() nor the destructor abandons a step already
  // handed over.
  held_ = false;
  committing_ = true;
  // The run may be destroyed while the commit is under way; the guarded pointer then turns the
  // answer into nothing.
  repository_->imports().commitHeldStep([run = QPointer<ImportWriteRun>(this)](Status committed) {
    if (!run) return;
    run->committing_ = false;
    if (!committed) {
      run->finish(End::failed, committed.error());
      return;
    }
    emit run->progressed(1.0);
    run->finish(End::written);
  });
}

void ImportWriteRun::finish(End end, const QString& error) {
  if (ended_) return;
  ended_ = true;
  turns_.stop();
  if (held_) {
    // The rollback comes before the signal, so listeners to finished find the step already
    // abandoned.
    held_ = false;
    repository_->imports().abandonHeldStep();
  }
  emit finished(end, error);
}

}  // namespace nolvex
