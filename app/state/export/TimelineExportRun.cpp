#include "state/export/TimelineExportRun.h"

#include <QCoreApplication>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "models/export/TimelineExport.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/export/RepositoryExportRecords.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

ExportContext exportContextOf(Container& container) {
  return ExportContext{platformPlugin<FilePicker>(container),
                       container.read(clockProvider)->now(), currentClockCycle()};
}

QFuture<SavedExport> runTimelineExport(Container& container, ExportFormat format) {
  auto records = repositoryExportRecords(container.read(taskRepositoryProvider));
  return exportTimeline(std::move(records), exportContextOf(container), format)
      .then(QCoreApplication::instance(), [](const SavedExport& outcome) {
        if (!outcome) printDiagnostic(QStringLiteral("could not export the timeline"), outcome.error());
        return outcome;
      });
}

}  // namespace nolvex
