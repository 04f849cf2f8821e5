#include "models/export/TimelineExport.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QtConcurrent/QtConcurrentRun>

#include "core/Diagnostics.h"
#include "models/export/ExportRecords.h"
#include "models/export/JsonExport.h"

namespace nolvex {
namespace {

// Rows read together and turned into text by one worker.
constexpr size_t kJsonRunRows = 500;

// The stamp is written on the application's thread, where the database lives, once a file was.
QFuture<SavedExport> stampedOnceSaved(QFuture<SavedExport> saved,
                                      std::shared_ptr<ExportRecords> records) {
  return saved.then(QCoreApplication::instance(), [records](const SavedExport& outcome) {
    if (outcome && *outcome) {
      const Status stamped = records->recordExport();
      if (!stamped) printDiagnostic(QStringLiteral("could not record the export"), stamped.error());
    }
    return outcome;
  });
}

// The JSON file written while its rows are read, a run at a time: the text of each run is made
// on a worker beside the reading of the next and written once the runs before it are, so the
// whole history is never held, as rows or as text, and the progress follows the reading.
Status writeJsonWhileReading(ExportRecords& records, const WorkWatch& watch, QIODevice& file) {
  JsonTextRuns text([&file](std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(bytes.data(), size) == size;
  });
  qint64 total = 0;
  qint64 read = 0;
  const Status done = records.readRunsToExport(
      kJsonRunRows, [&total](qint64 tasks) { total = tasks; },
      [&](ExportRecords::Run&& run) {
        read += static_cast<qint64>(run.size());
        if (watch.cancelled() || !text.add(std::move(run))) return false;
        watch.progress(read, total);
        return true;
      });
  if (!done) return done;
  if (watch.cancelled()) return Status::failure(QStringLiteral("cancelled"));
  if (!text.finish()) return Status::failure(file.errorString());
  return Status::success();
}

}  // namespace

QFuture<SavedExport> exportTimeline(std::shared_ptr<ExportRecords> records,
                                    const ExportContext& context, ExportFormat format) {
  if (format == ExportFormat::json) {
    return stampedOnceSaved(
        ExportService::exportWrittenToFile(context, format,
                                           [records](const WorkWatch& watch, QIODevice& file) {
                                             return writeJsonWhileReading(*records, watch, file);
                                           }),
        records);
  }
  using Read = Result<std::vector<TaskBlock>>;
  // The rows are moved out of what the worker handed over, never copied, and let go on the
  // worker that writes the file: a whole history is neither copied nor freed on this thread.
  return QtConcurrent::run([records] { return std::make_shared<Read>(records->tasksToExport()); })
      .then(QCoreApplication::instance(),
            [records, context, format](const std::shared_ptr<Read>& tasks) {
              if (!*tasks) return QtFuture::makeReadyFuture(SavedExport::failure(tasks->error()));
              return stampedOnceSaved(
                  ExportService::exportSharedToFile(
                      context,
                      std::make_shared<const std::vector<TaskBlock>>(std::move(*tasks).value()),
                      format),
                  records);
            })
      .unwrap();
}

}  // namespace nolvex
