#include "models/export/TimelineExport.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Diagnostics.h"
#include "models/export/ExportRecords.h"

namespace nolvex {

QFuture<SavedExport> exportTimeline(std::shared_ptr<ExportRecords> records,
                                    const ExportContext& context, ExportFormat format) {
  using Read = Result<std::vector<TaskBlock>>;
  // The rows are moved out of what the worker handed over, never copied, and let go on the
  // worker that writes the file: a whole history is neither copied nor freed on this thread.
  return QtConcurrent::run([records] { return std::make_shared<Read>(records->tasksToExport()); })
      .then(
          QCoreApplication::instance(),
          [records, context, format](const std::shared_ptr<Read>& tasks) {
            if (!*tasks) return QtFuture::makeReadyFuture(SavedExport::failure(tasks->error()));
            QFuture<SavedExport> saved = ExportService::exportSharedToFile(
                context, std::make_shared<const std::vector<TaskBlock>>(std::move(*tasks).value()),
                format);
            // The stamp is written on the application's thread, where the database lives.
            return saved.then(QCoreApplication::instance(), [records](const SavedExport& outcome) {
              if (outcome && *outcome) {
                const Status stamped = records->recordExport();
                if (!stamped) {
                  printDiagnostic(QStringLiteral("could not record the export"), stamped.error());
                }
              }
              return outcome;
            });
          })
      .unwrap();
}

}  // namespace nolvex
