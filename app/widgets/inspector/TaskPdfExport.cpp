/*
 * Turns a held task into a PDF and saves it, in two asynchronous steps that both continue on the
 * application object's thread. The two public exports differ only in the TaskPdfForm they pass to
 * runTaskPdfExport, which has the document built; saveTaskPdf then hands the bytes to the export
 * service, and a snack bar reports the outcome. The view is held through a QPointer because it may
 * be destroyed between the steps. The container is captured by reference, so it has to outlive
 * both continuations.
 */
#include "widgets/inspector/TaskPdfExport.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <exception>
#include <memory>

#include "core/Diagnostics.h"
#include "models/export/ExportService.h"
#include "models/export/PdfExport.h"
#include "state/export/TaskPdfExportRun.h"
#include "state/export/TimelineExportRun.h"
#include "widgets/common/SnackBarHost.h"

namespace nolvex {

namespace {

constexpr int kTaskPdfStemLength = 60;
constexpr int kTaskPdfListedGlyphs = 6;
constexpr int kTaskPdfWarningMs = 8000;

// What sets the two forms apart.
struct TaskPdfForm {
  bool interactive;
  const char* blankStem;
  const char* dialogTitle;
  // The tails follow the path or the glyph list directly, so each brings its own leading space or
  // comma. They are read as UTF-8 because savedTail holds a dash outside Latin-1.
  const char* savedTail;
  const char* warningTail;
};

constexpr TaskPdfForm kTaskPdfDocument{false, "nolvex-task", "Export page as PDF", "",
                                       ", so that text is blank in the file. Export as Markdown "
                                       "to keep it."};
constexpr TaskPdfForm kTaskPdfFillable{true, "nolvex-form", "Send as fillable form",
                                       " — send this file to have it filled in and signed",
                                       ", so that text will be blank for whoever fills it in."};

// A title of blanks alone gives the form's blankStem. Any other title keeps at least one character
// through _fileSafe, since forbidden characters are replaced and not dropped.
QString taskPdfStem(const TaskPdfForm& form, const TaskBlock& task) {
  const QString title = task.title.trimmed();
  return title.isEmpty() ? QString::fromLatin1(form.blankStem) : _fileSafe(title);
}

void showTaskPdfMessage(Container& container, const QPointer<QWidget>& view,
                        const QString& message, int milliseconds) {
  if (view) showSnackBar(container, view, message, milliseconds);
}

// The diagnostic is printed even when the view is gone; only the snack bar depends on it.
void reportTaskPdfFailure(Container& container, const QPointer<QWidget>& view,
                          const QString& error) {
  printDiagnostic(QStringLiteral("could not save the task as pdf"), error);
  showTaskPdfMessage(container, view, QStringLiteral("Couldn't save that PDF — ") + error,
                     kSnackBarDefaultMs);
}

void showTaskPdfSaved(Container& container, const QPointer<QWidget>& view,
                      const TaskPdfForm& form, const QString& path, const TaskBlock& task) {
  const QStringList missing = PdfExport::undrawableInTask(task);
  if (missing.isEmpty()) {
    showTaskPdfMessage(container, view,
                       QStringLiteral("Saved to ") + path + QString::fromUtf8(form.savedTail),
                       kSnackBarDefaultMs);
    return;
  }
  QString message = QStringLiteral("Saved to ") + path +
                    QStringLiteral(" — but the PDF font has no glyph for ") +
                    missing.mid(0, kTaskPdfListedGlyphs).join(u' ');
  // With 8 missing glyphs the message lists 6 and adds "and 2 more"; with exactly 6 it adds
  // nothing.
  if (missing.size() > kTaskPdfListedGlyphs) {
    message += QStringLiteral(" and %1 more").arg(missing.size() - kTaskPdfListedGlyphs);
  }
  showTaskPdfMessage(container, view, message + QString::fromUtf8(form.warningTail),
                     kTaskPdfWarningMs);
}

// The continuation copies the form and the task, because both references may be dead by the time
// the file is written.
void saveTaskPdf(Container& container, const QPointer<QWidget>& view, const TaskPdfForm& form,
                 const StoredTaskDocument& document) {
  ExportService::writeBytes(exportContextOf(container), document.bytes,
                            QString::fromUtf8(form.dialogTitle), QStringLiteral("pdf"),
                            taskPdfStem(form, document.task))
      .then(QCoreApplication::instance(),
            [&container, view, form, task = document.task](const SavedExport& saved) {
              try {
                // There are three outcomes: an error is reported, a path leads to the saved
                // message, and a result without a path ends silently.
                if (!saved) {
                  reportTaskPdfFailure(container, view, saved.error());
                } else if (*saved && view) {
                  showTaskPdfSaved(container, view, form, **saved, task);
                }
              } catch (const std::exception& error) {
                reportTaskPdfFailure(container, view, QString::fromUtf8(error.what()));
              }
            });
}

void runTaskPdfExport(QWidget* from, Container& container, const TaskBlock& held,
                      const TaskPdfForm& form) {
  const QPointer<QWidget> view(from);
  // This catch covers only the start of the build. The continuations run after this function has
  // returned, so each needs its own.
  try {
    buildHeldTaskDocument(container, held, form.interactive)
        .then(QCoreApplication::instance(),
              [&container, view, form](const Result<StoredTaskDocument>& document) {
                try {
                  if (!document) {
                    reportTaskPdfFailure(container, view, document.error());
                    return;
                  }
                  saveTaskPdf(container, view, form, *document);
                } catch (const std::exception& error) {
                  reportTaskPdfFailure(container, view, QString::fromUtf8(error.what()));
                }
              });
  } catch (const std::exception& error) {
    reportTaskPdfFailure(container, view, QString::fromUtf8(error.what()));
  }
}

}  // namespace

void exportTaskAsPdf(QWidget* view, Container& container, const TaskBlock& task) {
  runTaskPdfExport(view, container, task, kTaskPdfDocument);
}

void _exportFillablePage(QWidget* view, Container& container, const TaskBlock& task) {
  runTaskPdfExport(view, container, task, kTaskPdfFillable);
}

QString _fileSafe(const QString& text) {
  QString safe = text;
  // Each forbidden character becomes one dash, so the length stays the same: "a/b: c" turns into
  // "a-b- c".
  for (QChar& c : safe) {
    if (QStringView(u"\\/:*?\"<>|").contains(c)) c = u'-';
  }
  safe = safe.trimmed();
  if (safe.size() > kTaskPdfStemLength) {
    // The size check above guarantees that index 60 exists. An emoji on units 59 and 60 would
    // leave half a surrogate pair at the end, so the cut then falls at 59.
    const bool splitsPair = safe.at(kTaskPdfStemLength - 1).isHighSurrogate() &&
                            safe.at(kTaskPdfStemLength).isLowSurrogate();
    safe.truncate(splitsPair ? kTaskPdfStemLength - 1 : kTaskPdfStemLength);
  }
  return safe;
}

}  // namespace nolvex
