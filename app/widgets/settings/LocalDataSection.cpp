/*
 * Draws the local data card and runs its exports, imports, archive and reset. Each of those
 * buttons goes through workButton(), which marks the kind of work as running and passes a done
 * callback along; until done is called, that button starts nothing more. Exports finish after
 * their method has returned, so their continuations check a QPointer before speaking through the
 * section, and those that stamp the export moment do so through the container, which works with
 * the section gone. Errors are printed as diagnostics and shortened to one line for the user.
 */
#include "widgets/settings/LocalDataSection.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/export/BoardMarkdownExport.h"
#include "models/export/ExportService.h"
#include "models/export/PdfExport.h"
#include "state/backup/RestoreRun.h"
#include "state/export/TimelineExportRun.h"
#include "state/repository/BoardStore.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/ColorMath.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/game/ChallengePackImport.h"
#include "widgets/imports/ImportFlows.h"
#include "widgets/settings/AutoBackupRow.h"
#include "widgets/settings/RetentionPickers.h"
#include "widgets/settings/SettingsControls.h"
#include "widgets/settings/SettingsStyle.h"

namespace nolvex {

namespace S = SettingsStyle;

namespace {

// The message about missing glyphs is long, so it is given eight seconds to be read.
constexpr int kUndrawableMessageMs = 8000;
constexpr int kEmptyBoardMessageMs = 4000;
// Entries past this number are counted in the message, not listed.
constexpr int kUndrawableListed = 6;

const QString kLocalDataIntro = QStringLiteral(
    "Signed in, the text of your tasks is backed up to your account (Settings, Account). "
    "Pictures, files and voice notes stay on this device, so export a backup of those below.");

// Stores now as the moment of the last export; the file is saved either way.
void stampExport(Container& container) {
  if (const Status stamped = container.read(taskRepositoryProvider)->settings().recordExport();
      !stamped) {
    printDiagnostic(QStringLiteral("could not record the export"), stamped.error());
  }
}

// The host starts without a parent and gets one when the card's column takes it in. The buttons
// appear in the order of the list.
QWidget* dataButtonFlow(const QList<_Btn*>& buttons) {
  auto* host = new QWidget;
  auto* flow = new FlowLayout(S::kButtonGap, host);
  for (_Btn* button : buttons) flow->addWidget(button);
  return host;
}

}  // namespace

// Only the first line of the reason is used, trimmed: "disk full" followed by a second line of
// detail gives "Couldn't save — disk full". A reason that is empty or begins with a line break
// gives "unknown error".
QString couldntSaveMessage(const QString& reason) {
  const QString line = reason.section(QLatin1Char('\n'), 0, 0).trimmed();
  return QStringLiteral("Couldn't save — ") +
         (line.isEmpty() ? QStringLiteral("unknown error") : line);
}

// With nothing undrawable the message is just the path. Eight entries give the first six and "and
// 2 more"; exactly six are all listed, with no count after them.
QString savedPdfMessage(const QString& path, const QStringList& undrawable) {
  const QString saved = QStringLiteral("Saved to ") + path;
  if (undrawable.isEmpty()) return saved;
  QString message = saved + QStringLiteral(" — but the PDF font has no glyph for ") +
                    undrawable.mid(0, kUndrawableListed).join(QLatin1Char(' '));
  if (undrawable.size() > kUndrawableListed) {
    // Only this short piece goes through arg(), so a percent sign in the path or in the list is
    // not taken for a place marker.
    message += QStringLiteral(" and %1 more").arg(undrawable.size() - kUndrawableListed);
  }
  return message + QStringLiteral(
                       ", so those titles are blank in the file. Export as Markdown or JSON to "
                       "keep them.");
}

// Cuts after the last separator of either kind: in "D:/x\b.zip" they stand at 2 and 4, so the name
// starts at 5 and is "b.zip". Without a separator both searches give -1, and the whole text is
// returned from 0.
QString backupFileNameOf(const QString& path) {
  const qsizetype cut =
      std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

LocalDataSection::LocalDataSection(Container& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("localDataSection"));
  const TarpinColors& colors = settingsColors(container);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(S::kCardSpacing);

  auto* intro = new QLabel(kLocalDataIntro);
  intro->setObjectName(QStringLiteral("localDataIntro"));
  intro->setTextFormat(Qt::PlainText);
  intro->setWordWrap(true);
  intro->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                           .arg(styleSheetColor(colors.textSecondary))
                           .arg(S::kNoteTextSize));
  column->addWidget(intro);

  // Makes the run function for one format. The three timeline exports share exportTimelineAs() and
  // differ only in the format captured here.
  const auto exportAs = [this](ExportFormat format) {
    return
        [this, format](std::function<void()> done) { exportTimelineAs(format, std::move(done)); };
  };
  exports_ = {
      workButton(QStringLiteral("share"), QStringLiteral("JSON"), Work::json,
                 exportAs(ExportFormat::json)),
      workButton(QStringLiteral("description"), QStringLiteral("Markdown"), Work::markdown,
                 exportAs(ExportFormat::markdown)),
      workButton(QStringLiteral("event_note"), QStringLiteral("Calendar"), Work::calendar,
                 exportAs(ExportFormat::ics)),
      workButton(QStringLiteral("picture_as_pdf"), QStringLiteral("PDF"), Work::pdf,
                 [this](std::function<void()> done) { _exportPdf(std::move(done)); }),
      workButton(QStringLiteral("dashboard"), QStringLiteral("Moodboard"), Work::board,
                 [this](std::function<void()> done) { _exportBoard(std::move(done)); }),
  };
  // The import flows get done handed on to them, and with it the duty to call it on every way out;
  // otherwise their button would stay blocked while the card lives.
  imports_ = {
      workButton(QStringLiteral("description"), QStringLiteral("Markdown / Obsidian"), Work::notes,
                 [this](std::function<void()> done) {
                   importFromAnotherApp(container_, this, std::move(done));
                 }),
      workButton(QStringLiteral("calendar_today"), QStringLiteral("Calendar"), Work::calendarImport,
                 [this](std::function<void()> done) {
                   importCalendar(container_, this, std::move(done));
                 }),
      workButton(QStringLiteral("upload"), QStringLiteral("JSON"), Work::jsonImport,
                 [this](std::function<void()> done) {
                   importJsonBackup(container_, this, std::move(done));
                 }),
      workButton(QStringLiteral("flag"), QStringLiteral("Challenge"), Work::challenge,
                 [this](std::function<void()> done) {
                   importChallengePack(container_, this, std::move(done));
                 }),
  };
  // The closing true marks the two actions that replace or delete data as dangerous. Both ask
  // before they act.
  archive_ = {
      workButton(QStringLiteral("save"), QStringLiteral("Export local archive"), Work::archive,
                 [this](std::function<void()> done) { _backupEverything(std::move(done)); }),
      workButton(
          QStringLiteral("restore"), QStringLiteral("Import local archive"), Work::restore,
          [this](std::function<void()> done) { _confirmRestore(std::move(done)); }, true),
      workButton(
          QStringLiteral("delete_forever"), QStringLiteral("Reset all data"), Work::reset,
          [this](std::function<void()> done) { _confirmReset(std::move(done)); }, true),
  };
  column->addWidget(new _SettingsLabel(container, QStringLiteral("EXPORT")));
  column->addWidget(dataButtonFlow(exports_));
  column->addWidget(new _SettingsLabel(container, QStringLiteral("IMPORT")));
  column->addWidget(dataButtonFlow(imports_));
  column->addWidget(new _SettingsLabel(container, QStringLiteral("LOCAL ARCHIVE & RESET")));
  column->addWidget(dataButtonFlow(archive_));
  autoBackup_ = new _AutoBackupRow(container, this);
  column->addWidget(autoBackup_);
  column->addWidget(new _GradientDivider(container));
  column->addWidget(new _SettingsLabel(container, QStringLiteral("KEEP OLD TASKS")));
  column->addWidget(new _RetentionPicker(container, this));
  column->addWidget(new _SettingsLabel(container, QStringLiteral("CLEAR ATTACHMENTS")));
  column->addWidget(new _AttachmentPolicyPicker(container, this));
  column->addWidget(new _ForgetCalendarRow(container, this));
}

// Lets each kind of work run once at a time. Different kinds do not hold each other back, so a PDF
// and a JSON export may overlap.
_Btn* LocalDataSection::workButton(const QString& icon, const QString& label, Work work,
                                   std::function<void(std::function<void()>)> run, bool danger) {
  return new _Btn(
      container_, icon, label,
      [this, work, run = std::move(run)] {
        // A second tap while the first one's work runs starts nothing.
        if (running_.contains(int(work))) return;
        // Marked before the run starts, because a run that fails early calls done before it
        // returns. Marking afterwards would then leave the kind blocked for good.
        running_.insert(int(work));
        QPointer<LocalDataSection> self(this);
        run([self, work] {
          // done may come after the section is gone, when there is no set left to clear. Calling
          // it twice does no harm, as removing a missing entry changes nothing.
          if (self) self->running_.remove(int(work));
        });
      },
      danger);
}

// This needs a living section, since the snack bar is placed through it; callbacks that run later
// check their QPointer before calling.
void LocalDataSection::say(const QString& message, int milliseconds) {
  showSnackBar(container_, this, message, milliseconds);
}

void LocalDataSection::say(const QString& message) {
  say(message, kSnackBarDefaultMs);
}

void LocalDataSection::exportTimelineAs(ExportFormat format, std::function<void()> done) {
  QPointer<LocalDataSection> self(this);
  // The timeline export stamps the moment itself once a file was written, and prints its
  // diagnostic on a failure; a failure is also said here, so nobody trusts a file that is not.
  runTimelineExport(container_, format)
      .then(QCoreApplication::instance(), [self, done](const SavedExport& saved) {
        // Only an error is said here; a run that ends without one gets no message from this
        // method. done is called either way, even with the section gone.
        if (self && !saved) self->say(couldntSaveMessage(saved.error()));
        done();
      });
}

// Works in three steps: read the tasks, build the bytes, write the file. A failure at any of them
// is printed, said if the section is still there, and ends with done.
void LocalDataSection::_exportPdf(std::function<void()> done) {
  auto repository = container_.read(taskRepositoryProvider);
  auto tasks = repository->tasks().tasksToPrint();
  if (!tasks) {
    printDiagnostic(QStringLiteral("could not read the tasks for the pdf"), tasks.error());
    say(couldntSaveMessage(tasks.error()));
    done();
    return;
  }
  QPointer<LocalDataSection> self(this);
  Container* container = &container_;
  // The continuation hangs on the application object and not on the section. Tied to the section,
  // it would be dropped when the settings close during the build, and no file would be written.
  PdfExport::build(*tasks, *container_.read(clockProvider))
      .then(QCoreApplication::instance(), [self, container, done,
                                           rows = *tasks](const Result<QByteArray>& bytes) {
        if (!bytes) {
          printDiagnostic(QStringLiteral("could not build the pdf"), bytes.error());
          if (self) self->say(couldntSaveMessage(bytes.error()));
          done();
          return;
        }
        ExportService::writeBytes(exportContextOf(*container), *bytes, QStringLiteral("Export PDF"),
                                  QStringLiteral("pdf"), QStringLiteral("nolvex-timeline"))
            .then(QCoreApplication::instance(),
                  [self, container, done, rows](const SavedExport& saved) {
                    if (!saved) {
                      printDiagnostic(QStringLiteral("could not save the pdf"), saved.error());
                      if (self) self->say(couldntSaveMessage(saved.error()));
                    } else if (saved.value()) {
                      // An empty value carries no path, so it passes without a stamp or a message;
                      // only a path leads here.
                      const QString& path = *saved.value();
                      // Stamped outside the check for the section, so an export that finishes
                      // after the settings closed still counts.
                      stampExport(*container);
                      if (self) {
                        // The task rows were copied through both continuations for this one
                        // question, which is asked only when a file exists and there is a section
                        // to tell.
                        const QStringList missing = PdfExport::undrawableInTimeline(rows);
                        self->say(savedPdfMessage(path, missing),
                                  missing.isEmpty() ? kSnackBarDefaultMs : kUndrawableMessageMs);
                      }
                    }
                    done();
                  });
      });
}

// Reads and formats the board before the method returns; only the writing of the file goes on
// afterwards.
void LocalDataSection::_exportBoard(std::function<void()> done) {
  auto repository = container_.read(taskRepositoryProvider);
  const auto items = repository->boards().boardItems(std::nullopt);
  const auto connections = repository->boards().boardConnections();
  // Both reads have to succeed. If both fail, the error of the items is the one told.
  if (!items || !connections) {
    const QString error = !items ? items.error() : connections.error();
    printDiagnostic(QStringLiteral("could not read the moodboard"), error);
    say(couldntSaveMessage(error));
    done();
    return;
  }
  // Connections alone make no board worth a file.
  if (items->empty()) {
    // An empty board is no failure: it is said but not printed, and done still frees the button.
    say(QStringLiteral("The moodboard is empty"), kEmptyBoardMessageMs);
    done();
    return;
  }
  // The text is complete before the file is written, so later changes to the board do not reach
  // this export.
  const QString markdown =
      buildBoardMarkdown(*connections, *items, container_.read(clockProvider)->now());
  QPointer<LocalDataSection> self(this);
  Container* container = &container_;
  ExportService::writeText(exportContextOf(container_), markdown,
                           QStringLiteral("Export moodboard"), QStringLiteral("md"),
                           QStringLiteral("nolvex-moodboard"))
      .then(QCoreApplication::instance(), [self, container, done](const SavedExport& saved) {
        if (!saved) {
          printDiagnostic(QStringLiteral("could not save the moodboard"), saved.error());
          if (self) self->say(couldntSaveMessage(saved.error()));
        } else if (saved.value()) {
          // Reached only with a path in hand. The stamp needs the container alone, the message
          // needs the section too.
          stampExport(*container);
          if (self) self->say(QStringLiteral("Moodboard exported to ") + *saved.value());
        }
        done();
      });
}

// Uses the same backup service as the reset, but here the archive is the goal: a saved file is
// stamped and its path is said, and no data is touched.
void LocalDataSection::_backupEverything(std::function<void()> done) {
  QPointer<LocalDataSection> self(this);
  Container* container = &container_;
  BackupService::exportBackup(backupContextOf(container_), QCoreApplication::instance(),
                              [self, container, done](const SavedBackup& saved) {
                                if (!saved) {
                                  printDiagnostic(QStringLiteral("could not save the backup"),
                                                  saved.error());
                                  if (self) self->say(couldntSaveMessage(saved.error()));
                                } else if (saved.value()) {
                                  stampExport(*container);
                                  if (self)
                                    self->say(QStringLiteral("Backup saved to ") + *saved.value());
                                }
                                done();
                              });
}

// The section is made without a parent, so the caller has to give it one or delete it.
QWidget* _dataDetail(Container& container) {
  return new LocalDataSection(container);
}

}  // namespace nolvex
