#include "models/export/TimelineExport.h"

#include <QCoreApplication>

#include "core/Diagnostics.h"
#include "models/export/ExportRecords.h"

namespace nolvex {

QFuture<SavedExport> exportTimeline(std::shared_ptr<ExportRecords> records,
                                    const ExportContext& context, ExportFormat format) {
  Result<std::vector<TaskBlock>> tasks = records->tasksToExport();
  if (!tasks) return QtFuture::makeReadyFuture(SavedExport::failure(tasks.error()));
  QFuture<SavedExport> saved =
      ExportService::exportToFile(context, std::move(tasks).value(), format);
  // The stamp is written on the application's thread, where the database lives.
  return saved.then(QCoreApplication::instance(), [records](const SavedExport& outcome) {
    if (outcome && *outcome) {
      const Status stamped = records->recordExport();
      if (!stamped) printDiagnostic(QStringLiteral("could not record the export"), stamped.error());
    }
    return outcome;
  });
}

}  // namespace nolvex
