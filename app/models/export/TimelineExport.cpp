#include "models/export/TimelineExport.h"

#include <QCoreApplication>
#include <QIODevice>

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

// The formats that order or group the whole list read it all, then make the file from it.
Status writeWholeListOnceRead(ExportRecords& records, ExportFormat format, const QDateTime& now,
                              ClockCycle clock, const WorkWatch& watch, QIODevice& file) {
  const Result<std::vector<TaskBlock>> tasks = records.tasksToExport();
  if (!tasks) return Status::failure(tasks.error());
  if (watch.cancelled()) return Status::failure(QStringLiteral("cancelled"));
  return ExportFormatX::writeTo(file, format, *tasks, now, clock, watch);
}

}  // namespace

QFuture<SavedExport> exportTimeline(std::shared_ptr<ExportRecords> records,
                                    const ExportContext& context, ExportFormat format) {
  // The place is asked first and the tasks are read after, on the worker that writes the file,
  // so that the progress card covers the read of a whole history too.
  const QDateTime now = context.now;
  const ClockCycle clock = context.clock;
  return stampedOnceSaved(
      ExportService::exportWrittenToFile(
          context, format,
          [records, format, now, clock](const WorkWatch& watch, QIODevice& file) {
            if (format == ExportFormat::json) return writeJsonWhileReading(*records, watch, file);
            return writeWholeListOnceRead(*records, format, now, clock, watch, file);
          }),
      records);
}

}  // namespace nolvex
