#pragma once
// The one way a file the user asked for leaves the planner: the save dialog with a suggested
// name, then the content written whole, handed back as the chosen path or nothing on cancel.

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/Result.h"
#include "models/export/ExportFormat.h"
#include "utils/WorkWatch.h"

class QIODevice;

namespace nolvex {

class FilePicker;

// The chosen path, nothing when the dialog was cancelled, or why the file could not be written.
using SavedExport = Result<std::optional<QString>>;

// How a caller follows an export's work once the path is chosen: started runs then, on the
// application's thread, as the content begins to be made; a cancelled watch stops the making,
// and then no file is written and the outcome is that of a cancelled dialog.
struct ExportFollow {
  std::shared_ptr<const WorkWatch> watch;
  std::function<void()> started;
};

// What an export asks for its file with and when it happens.
struct ExportContext {
  std::shared_ptr<FilePicker> picker;
  QDateTime now;  // the date of the suggested name and the stamps inside the file
  ClockCycle clock = ClockCycle::twentyFourHour;  // clock times in the readable documents
  ExportFollow follow;
};

class ExportService {
 public:
  static constexpr const char* kDefaultPrefix = "nolvex-export";
  static constexpr const char* kTimelineDialogTitle = "Export Nolvex timeline";

  // Asks for a path with the title, a name of the prefix, the local date and the extension, and
  // only that extension allowed; then writes the text as UTF-8. The content is always written by
  // us (the dialog never writes it), whole or not at all, on a worker thread; an existing file at
  // the path is replaced. The future finishes on that worker thread.
  static QFuture<SavedExport> writeText(const ExportContext& context, const QString& text,
                                        const QString& title, const QString& extension,
                                        const QString& prefix);
  // The same with bytes written as they are (PDF, PNG).
  static QFuture<SavedExport> writeBytes(const ExportContext& context, const QByteArray& bytes,
                                         const QString& title, const QString& extension,
                                         const QString& prefix);
  // The rows in the format, under the timeline's dialog title. The text is built on the worker
  // from the rows handed over, once a path was chosen.
  static QFuture<SavedExport> exportToFile(
      const ExportContext& context, std::vector<TaskBlock> rows, ExportFormat format,
      const QString& suggestedName = QString::fromLatin1(kDefaultPrefix));
  // The file of the format written by `write` on the worker once a path was chosen: for content
  // made while it is written, so that it is never held whole.
  static QFuture<SavedExport> exportWrittenToFile(
      const ExportContext& context, ExportFormat format,
      std::function<Status(const WorkWatch& watch, QIODevice& file)> write,
      const QString& suggestedName = QString::fromLatin1(kDefaultPrefix));
};

}  // namespace nolvex
