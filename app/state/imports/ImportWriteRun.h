#pragma once
// An import's write spread over short turns of the event loop, so that the window goes on
// drawing: one held step of the repository (one transaction, one undo step) filled a few units
// at a time, each turn for at most kTurnMs, then committed on a worker. Cancelling before the
// commit, or any unit failing, rolls the whole import back, and nothing of it is written.

#include <QObject>
#include <QTimer>
#include <memory>

#include "core/Result.h"
#include "state/repository/ImportWrite.h"

namespace nolvex {

class TaskRepository;

class ImportWriteRun final : public QObject {
  Q_OBJECT

 public:
  // How long one turn writes before it lets the window draw: well inside a frame and the 50 ms
  // a user would feel.
  static constexpr int kTurnMs = 12;

  enum class End { written, failed, cancelled };
  Q_ENUM(End)

  ImportWriteRun(std::shared_ptr<TaskRepository> repository, ImportWrite write,
                 QObject* parent = nullptr);
  // A run destroyed before it ended rolls its write back.
  ~ImportWriteRun() override;

  // Opens the step and writes the first turn on the next turn of the event loop.
  void start();
  // Rolls back what was written and ends the run at once (finished with cancelled); nothing once
  // the commit runs.
  void cancel();
  bool running() const { return held_ || committing_; }

 signals:
  // The share of the units written, 0 to 1.
  void progressed(double fraction);
  // Once: committed, failed (with the error; nothing written) or cancelled (nothing written).
  void finished(nolvex::ImportWriteRun::End end, const QString& error);

 private:
  void turn();
  void finish(End end, const QString& error = {});
  double fraction() const;

  std::shared_ptr<TaskRepository> repository_;
  ImportWrite write_;
  size_t phase_ = 0;
  // Units of the phase in progress, once asked.
  qsizetype units_ = -1;
  qsizetype unit_ = 0;
  bool held_ = false;
  // The written step is being committed; the run ends when the commit does.
  bool committing_ = false;
  bool ended_ = false;
  // Fires once per pass of the event loop, after the window's own events: a queued call would
  // be run again before any input is read.
  QTimer turns_;
};

}  // namespace nolvex
