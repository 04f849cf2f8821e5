/*
 * Chains each import through callbacks: a file dialog, a read on a worker, then a write in turns,
 * with the outcome told in the snack bar. An ImportJob carries the flow from the first read on,
 * and each path that leaves the flow after that has to call its end(). The view is held through a
 * QPointer since it may be destroyed between steps, while the container is held by reference and
 * must outlive them all. Forgetting a calendar needs no job: it counts, asks and removes directly.
 */
#include "widgets/imports/ImportFlows.h"

#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "models/imports/ImportReaders.h"
#include "platform/FilePicker.h"
#include "platform/PlatformCells.h"
#include "state/repository/ImportStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/common/ConfirmDialog.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/imports/ImportFlowTexts.h"
#include "widgets/imports/ImportJob.h"

namespace nolvex {

namespace {

namespace T = ImportFlowTexts;
using End = ImportWriteRun::End;

// Says the message in the snack bar of the view's window while the view is still there.
void tellView(Container& container, const QPointer<QWidget>& view, const QString& message,
              int milliseconds = kSnackBarDefaultMs) {
  // The pointer turns null once the widget is destroyed, so a late outcome is dropped silently.
  if (view) showSnackBar(container, view, message, milliseconds);
}

// The one path an open dialog answered, or the empty text when it was cancelled.
QString onlyPath(const QStringList& paths) {
  // A path of nothing but spaces also comes out empty, so callers treat it as a cancelled dialog.
  return paths.isEmpty() ? QString() : paths.first().trimmed();
}

QString taskCount(int count) {
  return count == 1 ? QStringLiteral("1 task") : QStringLiteral("%1 tasks").arg(count);
}

QString importingTitle(const QString& name) {
  return QStringLiteral("Importing ") + name;
}

// Runs its action when the last step of a flow holding it is gone, whichever way the flow ended:
// each step's callback carries it along, so it needs no call on any path.
class ImportFlowEnd {
 public:
  explicit ImportFlowEnd(std::function<void()> action) : action_(std::move(action)) {}
  // A copy would run the action a second time, so flows share one instance through a shared_ptr.
  ImportFlowEnd(const ImportFlowEnd&) = delete;
  ImportFlowEnd& operator=(const ImportFlowEnd&) = delete;
  ~ImportFlowEnd() {
    // The flows default `finished` to an empty function, and calling that would throw.
    if (!action_) return;
    // Destructors are noexcept by default, so an exception leaving this one would terminate the
    // program.
    try {
      action_();
    } catch (...) {
      printDiagnostic(QStringLiteral("an import's end failed"), QStringLiteral("unknown error"));
    }
  }

 private:
  std::function<void()> action_;
};

// The callback owns a share of the flow's end. Once the last copy of it is dropped without a job
// having been started, `finished` runs.
void openDialog(Container& container, OpenDialogRequest request,
                std::function<void(const QStringList&)> done) {
  platformPlugin<FilePicker>(container)->openFiles(request, std::move(done));
}

// What the flow says of a reading that brought nothing to write, with unreadable's own words;
// none when there is content to write.
template <class Content>
std::optional<QString> notRead(const ImportReading<Content>& reading,
                               const std::function<QString(const QString&)>& unreadable) {
  using Kind = typename ImportReading<Content>::Kind;
  // Only an unreadable file has its detail passed through the caller's wording; a refusal's detail
  // is already a full sentence and is shown as it stands. For a calendar "a.ics", unreadable gives
  // "a.ics could not be read".
  switch (reading.kind) {
    case Kind::read:
      return std::nullopt;
    case Kind::unreadable:
      return unreadable(reading.detail);
    case Kind::refused:
      return reading.detail;
    case Kind::cancelled:
      return QString::fromUtf8(T::kCancelled);
  }
  return std::nullopt;
}

// Writes in turns, then says the outcome: said() once written, failed(error) after a failure
// (with its diagnostic), the cancelled sentence after a cancel; the job then ends.
void writeAndTell(Container& container, const QPointer<QWidget>& view, ImportJob* job,
                  ImportWrite write, const QString& diagnostic, std::function<QString()> said,
                  std::function<QString(const QString&)> failed, int milliseconds) {
  // The callback may run before write() returns, when a cancel had already been asked for. It
  // holds the job as a raw pointer, which stays valid because the job is deleted through the event
  // loop after end(), not inside it.
  job->write(QString::fromUtf8(T::kWritingStage), std::move(write),
             [&container, view, job, diagnostic, said = std::move(said), failed = std::move(failed),
              milliseconds](End end, const QString& error) {
               switch (end) {
                 case End::written:
                   // The sentence is built here and not earlier, since the summary it reads
                   // describes a write that has just finished.
                   tellView(container, view, said(), milliseconds);
                   break;
                 case End::failed:
                   printDiagnostic(diagnostic, error);
                   tellView(container, view, failed(error), milliseconds);
                   break;
                 case End::cancelled:
                   tellView(container, view, QString::fromUtf8(T::kCancelled), milliseconds);
                   break;
               }
               // Reached after all three outcomes, and last, because it lets go of the flow's end
               // and so can run the caller's `finished`.
               job->end();
             });
}

}  // namespace

// Reads and parses the calendar in a single worker step, then writes it without asking first. The
// bare file name serves as the source, which is the same text forgetCalendar looks tasks up by, so
// the folder plays no part in it.
void importCalendar(Container& container, QWidget* view, std::function<void()> finished) {
  QPointer<QWidget> guard(view);
  // Made before the dialog opens so that a cancelled dialog ends the flow too. The dialog's
  // callback holds it first and the job takes a share as its `keep`.
  const auto end = std::make_shared<ImportFlowEnd>(std::move(finished));
  openDialog(
      container, {QString::fromUtf8(T::kCalendarDialogTitle), {QStringLiteral("ics")}, false},
      [&container, guard, end](const QStringList& paths) {
        const QString path = onlyPath(paths);
        // No job exists yet, so returning is enough: `finished` runs once the dialog's callback is
        // let go.
        if (path.isEmpty()) return;
        const QString source = QFileInfo(path).fileName();
        auto* job = new ImportJob(container, guard, importingTitle(source), end);
        job->read<IcsParseResult>(
            QString::fromUtf8(T::kReadingStage),
            [path, source](const WorkWatch& watch) {
              return readCalendarFile(path, source, watch);
            },
            [&container, guard, job, source](ImportReading<IcsParseResult> reading) {
              // The reader's own detail is left out here and the file is named instead.
              const auto said = notRead(reading, [&source](const QString&) {
                return source + QStringLiteral(" could not be read");
              });
              if (said) {
                tellView(container, guard, *said);
                job->end();
                return;
              }
              // Shared because the write and the closing sentence both need it after this callback
              // has returned.
              auto summary = std::make_shared<IcsImportSummary>();
              ImportWrite write = container.read(taskRepositoryProvider)
                                      ->imports()
                                      .calendarWrite(std::move(*reading.content), source, summary);
              writeAndTell(
                  container, guard, job, std::move(write),
                  QStringLiteral("could not import the calendar"),
                  [source, summary] {
                    return source + QStringLiteral(" — ") + summary->describe();
                  },
                  [source](const QString&) {
                    return source + QStringLiteral(" could not be imported");
                  },
                  kSnackBarDefaultMs);
            });
      });
}

// Counts the tasks first so the question can say how many will go, and removes them only after a
// yes. The calendar is known by its source text alone, so the same text must be used for counting
// and for removing.
void forgetCalendar(Container& container, QWidget* view, const QString& source) {
  QPointer<QWidget> guard(view);
  auto repository = container.read(taskRepositoryProvider);
  const auto tasks = repository->imports().blocksFromSource(source);
  if (!tasks) {
    printDiagnostic(QStringLiteral("could not count the calendar's tasks"), tasks.error());
    return;
  }
  // The question is asked over the view, so without one the flow stops with nothing removed.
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
    // The tasks are looked up again by source, not taken from the earlier list, as the question
    // may have stood open for a while.
    const auto removed = container.read(taskRepositoryProvider)->imports().forgetSource(source);
    if (!removed) {
      printDiagnostic(QStringLiteral("could not forget the calendar"), removed.error());
      tellView(container, guard, source + QStringLiteral(" could not be forgotten"));
      return;
    }
    // This is the number the removal returned, which can differ from the count in the question.
    // With 1 it reads "1 task removed", with 3 "3 tasks removed".
    tellView(container, guard,
             source + QStringLiteral(" — ") + taskCount(*removed) + QStringLiteral(" removed"));
  });
}

// Reads in two worker steps with a question between them: the first brings in the file's bytes,
// the second turns them into rows after a yes. One job spans both, so its cancel flag, card and
// hold on `finished` last through the question.
void importJsonBackup(Container& container, QWidget* view, std::function<void()> finished) {
  QPointer<QWidget> guard(view);
  const auto end = std::make_shared<ImportFlowEnd>(std::move(finished));
  openDialog(
      container, {QString::fromUtf8(T::kJsonDialogTitle), {QStringLiteral("json")}, false},
      [&container, guard, end](const QStringList& paths) {
        const QString path = onlyPath(paths);
        if (path.isEmpty()) return;
        const QString name = QFileInfo(path).fileName();
        auto* job = new ImportJob(container, guard, importingTitle(name), end);
        job->read<QByteArray>(
            QString::fromUtf8(T::kReadingStage),
            [path, name](const WorkWatch& watch) { return readJsonExportFile(path, name, watch); },
            [&container, guard, job](ImportReading<QByteArray> file) {
              const auto said = notRead(file, [](const QString& why) {
                return QStringLiteral("Could not read that file — ") + why;
              });
              // A reading with content still can't go on without a view to ask over; the job then
              // ends without a message.
              if (said || !guard) {
                if (said) tellView(container, guard, *said);
                job->end();
                return;
              }
              // Must come before the question, or the progress card could appear over it. The next
              // read brings the card back.
              job->pause();
              ConfirmRequest request;
              request.title = QString::fromUtf8(T::kJsonConfirmTitle);
              request.body = QString::fromUtf8(T::kJsonConfirmBody);
              request.note = QString::fromUtf8(T::kJsonConfirmNote);
              request.confirmLabel = QStringLiteral("Import");
              // Shared, so that both the question's callback and the worker can hold the same
              // buffer without copying a whole file.
              const auto bytes = std::make_shared<const QByteArray>(std::move(*file.content));
              askToConfirm(container, guard, request, [&container, guard, job, bytes](bool yes) {
                if (!yes) {
                  // The job is still alive while the question is open, so a no has to end it, or
                  // `finished` would never run.
                  job->end();
                  return;
                }
                // Taken here, so the worker gets one fixed moment for all rows and doesn't read
                // the clock cell from its own thread.
                const QDateTime moment = container.read(clockProvider)->now();
                job->read<JsonImport::Rows>(
                    QString::fromUtf8(T::kReadingTasksStage),
                    [bytes, moment](const WorkWatch& watch) {
                      // The view points straight into the buffer without owning it; the captured
                      // `bytes` keeps that memory alive until the rows are read.
                      return JsonImport::readRows(
                          std::string_view(bytes->constData(), size_t(bytes->size())), moment,
                          watch);
                    },
                    [&container, guard, job](ImportReading<JsonImport::Rows> rows) {
                      // The detail needs no lead-in at this stage, so unreadable and refused
                      // content are told the same way.
                      const auto said = notRead(rows, [](const QString& why) { return why; });
                      if (said) {
                        tellView(container, guard, *said);
                        job->end();
                        return;
                      }
                      auto outcome = std::make_shared<ImportOutcome>();
                      ImportWrite write = container.read(taskRepositoryProvider)
                                              ->imports()
                                              .jsonWrite(std::make_shared<const JsonImport::Rows>(
                                                             std::move(*rows.content)),
                                                         outcome);
                      writeAndTell(
                          container, guard, job, std::move(write),
                          QStringLiteral("could not import the export"),
                          [outcome] { return outcome->describe(); },
                          [](const QString& error) {
                            return QStringLiteral("Nothing was imported — ") + error;
                          },
                          kSnackBarDefaultMs);
                    });
              });
            });
      });
}

// Takes several files at once but reads them as one job and hands them to one write, so there is
// one progress card and one outcome for the whole pick.
void importFromAnotherApp(Container& container, QWidget* view, std::function<void()> finished) {
  QPointer<QWidget> guard(view);
  const auto end = std::make_shared<ImportFlowEnd>(std::move(finished));
  const QStringList extensions{QStringLiteral("md"), QStringLiteral("markdown"),
                               QStringLiteral("csv"), QStringLiteral("txt")};
  openDialog(
      container, {QString::fromUtf8(T::kNotesDialogTitle), extensions, true},
      [&container, guard, end](const QStringList& picked) {
        QStringList paths;
        for (const QString& path : picked) {
          // Blank entries are dropped, but a kept path goes on untrimmed, unlike the single path
          // of the other imports. Picking "a.md" and " " leaves just "a.md".
          if (!path.trimmed().isEmpty()) paths << path;
        }
        if (paths.isEmpty()) return;
        auto* job = new ImportJob(container, guard, QString::fromUtf8(T::kNotesJobTitle), end);
        job->read<ReadyFiles>(
            QString::fromUtf8(T::kReadingNotesStage),
            [paths](const WorkWatch& watch) {
              // Both steps run in the same worker call: loading the files, then interpreting them.
              // If loading brings no content, its result is passed on as the other reading type,
              // so a cancel or refusal reaches the callback below as such.
              const ImportReading<QList<PickedFile>> files = readNoteFiles(paths, watch);
              if (!files.content) return files.as<ReadyFiles>();
              return ForeignImport::readFiles(*files.content, watch);
            },
            [&container, guard, job](ImportReading<ReadyFiles> ready) {
              const auto said = notRead(ready, [](const QString& why) { return why; });
              if (said) {
                tellView(container, guard, *said, T::kForeignImportMessageMs);
                job->end();
                return;
              }
              auto tally = std::make_shared<ImportTally>();
              ImportWrite write = container.read(taskRepositoryProvider)
                                      ->imports()
                                      .foreignWrite(std::move(*ready.content), tally);
              // The tally is read once the write has succeeded; a failure shows the error text
              // instead.
              writeAndTell(
                  container, guard, job, std::move(write),
                  QStringLiteral("could not import the notes"),
                  [tally] { return tally->describe(); },
                  [](const QString& error) { return QStringLiteral("nothing came in — ") + error; },
                  T::kForeignImportMessageMs);
            });
      });
}

}  // namespace nolvex
