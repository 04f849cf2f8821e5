/*
 * Connects an export run to a progress card through shared state: the run reads the cancel flag
 * and stores its progress, while a timer on the card polls that number. The card is made when the
 * run calls started and deleted when the result arrives.
 */
#include "widgets/common/FollowedTimelineExport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <memory>

#include "state/export/TimelineExportRun.h"
#include "widgets/common/WorkProgress.h"

namespace nolvex {

QFuture<SavedExport> exportTimelineFollowed(Container& container, QWidget* from,
                                            ExportFormat format) {
  auto cancelled = std::make_shared<std::atomic_bool>(false);
  auto permille = std::make_shared<std::atomic_int>(0);
  auto card = std::make_shared<QPointer<WorkProgress>>();
  ExportFollow follow;
  // Progress is kept as whole thousandths in an atomic int: a share of 0.4567 is stored as 456 and
  // shown as 0.456.
  follow.watch = std::make_shared<const WorkWatch>(
      [cancelled] { return cancelled->load(); },
      [permille](double share) { permille->store(static_cast<int>(share * 1000)); });
  follow.started = [&container, view = QPointer<QWidget>(from), cancelled, permille, card] {
    auto* progress = new WorkProgress(container, view, QStringLiteral("Exporting your timeline"));
    progress->setStage(QStringLiteral("Writing the file…"));
    QObject::connect(progress, &WorkProgress::cancelRequested, progress,
                     [cancelled] { cancelled->store(true); });
    // A child of the card, so the polling ends with it.
    auto* poll = new QTimer(progress);
    QObject::connect(poll, &QTimer::timeout, progress,
                     [progress, permille] { progress->setFraction(permille->load() / 1000.0); });
    poll->start(WorkProgress::kPollMs);
    progress->resume();
    *card = progress;
  };
  // The continuation runs in the application object's thread, where widgets may be deleted. The
  // pointer is null if no card was made or it is already gone, and deleting null does nothing.
  return runTimelineExport(container, format, std::move(follow))
      .then(QCoreApplication::instance(), [card](const SavedExport& saved) {
        delete card->data();
        return saved;
      });
}

}  // namespace nolvex
