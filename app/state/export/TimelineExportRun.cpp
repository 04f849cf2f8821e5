/*
 * Starts a timeline export with the parts of the running application and passes its outcome on
 * unchanged. The time is fixed when the export starts, not when the file is written.
 */
#include "state/export/TimelineExportRun.h"

#include <QCoreApplication>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "data/DatabaseProvider.h"
#include "models/export/TimelineExport.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/export/RepositoryExportRecords.h"
#include "state/repository/RepositoryReaders.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

ExportContext exportContextOf(Container& container) {
  return ExportContext{platformPlugin<FilePicker>(container),
                       container.read(clockProvider)->now(), currentClockCycle()};
}

QFuture<SavedExport> runTimelineExport(Container& container, ExportFormat format,
                                       ExportFollow follow) {
  // Made on the calling thread, because the records borrow their connection, or read the tasks,
  // while being constructed.
  auto records =
      repositoryExportRecords(container.read(taskRepositoryProvider),
                              std::make_shared<RepositoryReaders>(container.read(databaseProvider),
                                                                  container.read(clockProvider)));
  ExportContext context = exportContextOf(container);
  context.follow = std::move(follow);
  // The application object as context brings the continuation back to that object's thread, so the
  // diagnostic is not printed from a worker.
  return exportTimeline(std::move(records), context, format)
      .then(QCoreApplication::instance(), [](const SavedExport& outcome) {
        if (!outcome)
          printDiagnostic(QStringLiteral("could not export the timeline"), outcome.error());
        return outcome;
      });
}

}  // namespace nolvex
