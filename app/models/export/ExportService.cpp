/*
 * Saves content into a file the user picks. The public methods hand their content over as a
 * function and end in saveThroughDialog, which opens the dialog and, once a path comes back, runs
 * that function on a pool thread inside writeWholeFile. One shared promise carries the outcome to
 * the caller's future; it is finished at once without a picker, in the dialog's callback for an
 * empty path, and otherwise by the worker.
 */
#include "models/export/ExportService.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <functional>

#include "platform/FilePicker.h"
#include "utils/export/ExportFileName.h"
#include "utils/export/WholeFileWrite.h"

namespace nolvex {
namespace {

// Writes the file's bytes into it; run on the worker, so it owns (or shares read-only) all it
// reads.
using ExportContent = std::function<Status(const WorkWatch&, QIODevice& file)>;

// The result has three forms: the path, success without a path after a cancel, or an error. The
// watch is asked before the write's status, since a cancelled write comes back as a failure too
// and would otherwise be reported as an error.
SavedExport writeExportContent(const QString& path, const ExportContent& content,
                               const WorkWatch& watch) {
  try {
    const Status written = writeWholeFile(path, [&](QIODevice& file) {
      const Status made = content(watch, file);
      if (!made) return Status::failure(path + QStringLiteral(": ") + made.error());
      // Stopped once made: the file is not kept either.
      if (watch.cancelled()) return Status::failure(QStringLiteral("cancelled"));
      return made;
    });
    // Stopped while it was being made: nothing is written, as when the dialog was cancelled.
    if (watch.cancelled()) return SavedExport::success(std::nullopt);
    if (!written) return SavedExport::failure(written.error());
    return SavedExport::success(path);
  } catch (const std::exception& error) {
    // An exception leaving the worker would skip finishExport, and the future would then end
    // without a result, so it is turned into an ordinary failure here.
    return SavedExport::failure(path + QStringLiteral(": ") + QString::fromUtf8(error.what()));
  }
}

Status writeAll(QIODevice& file, const QByteArray& bytes) {
  // QIODevice::write returns -1 on an error, so one comparison covers both that and a short write.
  if (file.write(bytes) == bytes.size()) return Status::success();
  return Status::failure(file.errorString());
}

void finishExport(QPromise<SavedExport>& promise, const SavedExport& outcome) {
  promise.addResult(outcome);
  promise.finish();
}

QFuture<SavedExport> saveThroughDialog(const ExportContext& context, SaveDialogRequest request,
                                       ExportContent content) {
  // Shared because the dialog's callback and the worker both hold it, while a QPromise itself can
  // only be moved.
  auto promise = std::make_shared<QPromise<SavedExport>>();
  QFuture<SavedExport> future = promise->future();
  promise->start();
  if (!context.picker) {
    finishExport(*promise, SavedExport::failure(QStringLiteral("no save dialog")));
    return future;
  }
  // Copied because the callback may run after this call has returned, when the referenced context
  // may be gone.
  const ExportFollow follow = context.follow;
  context.picker->saveFile(
      request, [promise, content = std::move(content), follow](const QString& path) {
        if (path.isEmpty()) {
          finishExport(*promise, SavedExport::success(std::nullopt));
          return;
        }
        if (follow.started) follow.started();
        // Without a watch from the caller a new one stands in, so the content can be given a
        // reference in either case. The worker's capture keeps it alive until the write is over.
        const auto watch = follow.watch ? follow.watch : std::make_shared<const WorkWatch>();
        // The future of this run is dropped, as the outcome travels through the promise.
        static_cast<void>(QtConcurrent::run([promise, content, path, watch] {
          finishExport(*promise, writeExportContent(path, content, *watch));
        }));
      });
  return future;
}

SaveDialogRequest exportDialogOf(const ExportContext& context, const QString& title,
                                 const QString& extension, const QString& prefix) {
  return SaveDialogRequest{title, exportFileName(prefix, extension, context.now), extension};
}

}  // namespace

QFuture<SavedExport> ExportService::writeText(const ExportContext& context, const QString& text,
                                              const QString& title, const QString& extension,
                                              const QString& prefix) {
  // The conversion to UTF-8 sits inside the function, so it happens on the worker and only after a
  // path was chosen.
  return saveThroughDialog(
      context, exportDialogOf(context, title, extension, prefix),
      [text](const WorkWatch&, QIODevice& file) { return writeAll(file, text.toUtf8()); });
}

QFuture<SavedExport> ExportService::writeBytes(const ExportContext& context,
                                               const QByteArray& bytes, const QString& title,
                                               const QString& extension, const QString& prefix) {
  return saveThroughDialog(
      context, exportDialogOf(context, title, extension, prefix),
      [bytes](const WorkWatch&, QIODevice& file) { return writeAll(file, bytes); });
}

QFuture<SavedExport> ExportService::exportToFile(const ExportContext& context,
                                                 std::vector<TaskBlock> rows, ExportFormat format,
                                                 const QString& suggestedName) {
  // Shared, so handing the content from the dialog's callback to the worker copies no row.
  auto shared = std::make_shared<const std::vector<TaskBlock>>(std::move(rows));
  // The stamp and the clock are copied for the function below, which outlives this call and must
  // not refer to the context.
  const QDateTime now = context.now;
  const ClockCycle clock = context.clock;
  return exportWrittenToFile(
      context, format,
      [shared, format, now, clock](const WorkWatch& watch, QIODevice& file) {
        return ExportFormatX::writeTo(file, format, *shared, now, clock, watch);
      },
      suggestedName);
}

QFuture<SavedExport> ExportService::exportWrittenToFile(const ExportContext& context,
                                                        ExportFormat format, ExportContent write,
                                                        const QString& suggestedName) {
  return saveThroughDialog(context,
                           exportDialogOf(context, QString::fromLatin1(kTimelineDialogTitle),
                                          ExportFormatX::extension(format), suggestedName),
                           std::move(write));
}

}  // namespace nolvex
