#include "models/export/TimelineExport.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Diagnostics.h"
#include "models/export/ExportRecords.h"

namespace nolvex {

QFuture<SavedExport> exportTimeline(std::shared_ptr<ExportRecords> records,
                                    const ExportContext& context, ExportFormat format) {
  return QtConcurrent::run([records] { return records->tasksToExport(); })
      .then(QCoreApplication::instance(),
            [records, context, format](Result<std::vector<TaskBlock>> tasks) {
              if (!tasks) return QtFuture::makeReadyFuture(SavedExport::failure(tasks.error()));
              QFuture<SavedExport> saved =
                  ExportService::exportToFile(context, std::move(tasks).value(), format);
              // The stamp is written on the application's thread, where the database lives.
              return saved.then(QCoreApplication::instance(),
                                [records](const SavedExport& outcome) {
                                  if (outcome && *outcome) {
                                    const Status stamped = records->recordExport();
                                    if (!stamped) {
                                      printDiagnostic(QStringLiteral("could not record the export"),
                                                      stamped.error());
                                    }
                                  }
                                  return outcome;
                                });
            })
      .unwrap();
}

}  // namespace nolvex
