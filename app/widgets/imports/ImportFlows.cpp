#include "widgets/imports/ImportFlows.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/Diagnostics.h"
#include "models/calendar/IcsParser.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "utils/import/ImportFileText.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/imports/ImportFlowTexts.h"

namespace nolvex {

namespace {

namespace T = ImportFlowTexts;

// Says the message in the snack bar of the view's window while the view is still there.
void tellView(Container& container, const QPointer<QWidget>& view, const QString& message,
              int milliseconds = kSnackBarDefaultMs) {
  if (view) showSnackBar(container, view, message, milliseconds);
}

// The one path an open dialog answered, or the empty text when it was cancelled.
QString onlyPath(const QStringList& paths) {
  return paths.isEmpty() ? QString() : paths.first().trimmed();
}

QString taskCount(int count) {
  return count == 1 ? QStringLiteral("1 task") : QStringLiteral("%1 tasks").arg(count);
}

// Runs its action when the last step of a flow holding it is gone, whichever way the flow ended:
// each step's callback carries it along, so it needs no call on any path.
class ImportFlowEnd {
 public:
  explicit ImportFlowEnd(std::function<void()> action) : action_(std::move(action)) {}
  ImportFlowEnd(const ImportFlowEnd&) = delete;
  ImportFlowEnd& operator=(const ImportFlowEnd&) = delete;
  ~ImportFlowEnd() {
    if (!action_) return;
    try {
      action_();
    } catch (...) {
      printDiagnostic(QStringLiteral("an import's end failed"), QStringLiteral("unknown error"));
    }
  }

 private:
  std::function<void()> action_;
};

void openDialog(Container& container, OpenDialogRequest request,
                std::function<void(const QStringList&)> done) {
  platformPlugin<FilePicker>(container)->openFiles(request, std::move(done));
}

}  // namespace

void importCalendar(Container& container, QWidget* view, std::function<void()> finished) {
  QPointer<QWidget> guard(view);
  const auto end = std::make_shared<ImportFlowEnd>(std::move(finished));
  openDialog(
      container, {QString::fromUtf8(T::kCalendarDialogTitle), {QStringLiteral("ics")}, false},
      [&container, guard, end](const QStringList& paths) {
        const QString path = onlyPath(paths);
        if (path.isEmpty()) return;
        const QString source = QFileInfo(path).fileName();
        const Result<QByteArray> bytes = readWholeFileBytes(path);
        const std::optional<QString> text = bytes ? readIcsBytes(*bytes) : std::optional<QString>();
        if (!text) {
          tellView(container, guard, source + QStringLiteral(" could not be read"));
          return;
        }
        const auto summary =
            container.read(taskRepositoryProvider)->imports().importIcs(*text, source);
        if (!summary) {
          printDiagnostic(QStringLiteral("could not import the calendar"), summary.error());
          tellView(container, guard, source + QStringLiteral(" could not be imported"));
          return;
        }
        tellView(container, guard, source + QStringLiteral(" — ") + summary->describe());
      });
}

void forgetCalendar(Container& container, QWidget* view, const QString& source) {
  QPointer<QWidget> guard(view);
  auto repository = container.read(taskRepositoryProvider);
  const auto tasks = repository->imports().blocksFromSource(source);
  if (!tasks) {
    printDiagnostic(QStringLiteral("could not count the calendar's tasks"), tasks.error());
    return;
  }
  if (!guard) return;
  const int count = static_cast<int>(tasks->size());
  ConfirmRequest request;
  request.title = QStringLiteral("Forget ") + source + QStringLiteral("?");
  request.body = QStringLiteral("Removes the ") + taskCount(count) +
                 QStringLiteral(" this calendar added. Nothing you made yourself is touched.");
  request.cancelLabel = QStringLiteral("Keep");
  request.confirmLabel = QStringLiteral("Forget");
  request.danger = true;
  askToConfirm(container, guard, request, [&container, guard, source](bool yes) {
    if (!yes) return;
    const auto removed = container.read(taskRepositoryProvider)->imports().forgetSource(source);
    if (!removed) {
      printDiagnostic(QStringLiteral("could not forget the calendar"), removed.error());
      tellView(container, guard, source + QStringLiteral(" could not be forgotten"));
      return;
    }
    tellView(container, guard,
             source + QStringLiteral(" — ") + taskCount(*removed) + QStringLiteral(" removed"));
  });
}

void importJsonBackup(Container& container, QWidget* view, std::function<void()> finished) {
  QPointer<QWidget> guard(view);
  const auto end = std::make_shared<ImportFlowEnd>(std::move(finished));
  openDialog(
      container, {QString::fromUtf8(T::kJsonDialogTitle), {QStringLiteral("json")}, false},
      [&container, guard, end](const QStringList& paths) {
        const QString path = onlyPath(paths);
        if (path.isEmpty()) return;
        const Result<QString> text = readImportText(path);
        if (!text) {
          tellView(container, guard, QStringLiteral("Could not read that file — ") + text.error());
          return;
        }
        if (!guard) return;
        ConfirmRequest request;
        request.title = QString::fromUtf8(T::kJsonConfirmTitle);
        request.body = QString::fromUtf8(T::kJsonConfirmBody);
        request.note = QString::fromUtf8(T::kJsonConfirmNote);
        request.confirmLabel = QStringLiteral("Import");
        askToConfirm(
            container, guard, request,
            [&container, guard, end, content = text.value()](bool yes) {
              if (!yes) return;
              const auto outcome =
                  container.read(taskRepositoryProvider)->imports().importJson(content);
              if (!outcome) {
                printDiagnostic(QStringLiteral("could not import the export"), outcome.error());
                tellView(container, guard,
                         QStringLiteral("Nothing was imported — ") + outcome.error());
                return;
              }
              tellView(container, guard, outcome->describe());
            });
      });
}

void importFromAnotherApp(Container& container, QWidget* view, std::function<void()> finished) {
  QPointer<QWidget> guard(view);
  const auto end = std::make_shared<ImportFlowEnd>(std::move(finished));
  const QStringList extensions{QStringLiteral("md"), QStringLiteral("markdown"),
                               QStringLiteral("csv"), QStringLiteral("txt")};
  openDialog(container, {QString::fromUtf8(T::kNotesDialogTitle), extensions, true},
             [&container, guard, end](const QStringList& paths) {
               QList<PickedFile> files;
               for (const QString& path : paths) {
                 if (path.trimmed().isEmpty()) continue;
                 const Result<QString> text = readImportText(path);
                 files.append({QFileInfo(path).fileName(),
                               text ? std::optional<QString>(text.value()) : std::nullopt});
               }
               if (files.isEmpty()) return;
               const auto tally =
                   container.read(taskRepositoryProvider)->imports().importForeignFiles(files);
               if (!tally) {
                 printDiagnostic(QStringLiteral("could not import the notes"), tally.error());
                 tellView(container, guard, QStringLiteral("nothing came in — ") + tally.error(),
                          T::kForeignImportMessageMs);
                 return;
               }
               tellView(container, guard, tally->describe(), T::kForeignImportMessageMs);
             });
}

}  // namespace nolvex
