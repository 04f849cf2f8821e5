/*
 * Lists the ways to hand one task on (image, link, PDF, Markdown, JSON) and runs the one tapped.
 * An entry first closes the popover and then works from copies of the container reference, the
 * toolbar and the task, since the popover may be gone before the work ends. PDF differs: it loads
 * the inspector's views first and closes afterwards. Results are told through a guarded pointer to
 * the toolbar, so a late answer finds either a live widget or null. Failures with a technical
 * cause are also printed for diagnosis.
 */
#include "widgets/toolbar/SharePopover.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <exception>

#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/export/MarkdownExport.h"
#include "models/share/TemplateOf.h"
#include "models/task/TaskBlockX.h"
#include "platform/Clipboard.h"
#include "state/account/AuthCells.h"
#include "state/export/TimelineExportRun.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/share/ShareHost.h"
#include "state/share/ShareHostCells.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/inspector/TaskPdfExport.h"
#include "widgets/share/TaskFlexSheet.h"
#include "widgets/toolbar/ExpiryDialog.h"
#include "widgets/toolbar/InspectorLoader.h"
#include "widgets/toolbar/SharePopoverAction.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {

namespace {

// A message for the user, only while the toolbar that started the work is still on screen.
void tellFromToolbar(Container& container, const QPointer<QWidget>& toolbar, const QString& text,
                     int milliseconds = ToolbarStyle::kShareMessageMs) {
  // The null test has to come first: the guarded pointer becomes null when the toolbar is
  // destroyed during the work.
  if (toolbar && toolbar->isVisible()) showSnackBar(container, toolbar, text, milliseconds);
}

// Offline leaves the switch for the general sentence, which therefore also serves callers that
// have no precise reason.
QString shareFailureMessage(ShareFailure failure) {
  switch (failure) {
    case ShareFailure::tooBig:
      return QStringLiteral("That page is too big to share as a link.");
    case ShareFailure::notConfigured:
      return QStringLiteral("Sharing is not switched on.");
    case ShareFailure::signedOut:
      return QStringLiteral("Sign in to share a link.");
    case ShareFailure::offline:
      break;
  }
  return QStringLiteral("Couldn't publish that just now.");
}

// Puts the text on the clipboard; a failure is printed and told in one sentence.
bool copyText(Container& container, const QPointer<QWidget>& toolbar, const QString& text) {
  // The clipboard reports failure by throwing; turning that into false lets callers skip their
  // success message, as the failure has been told here already.
  try {
    container.read(clipboardProvider)->setText(text);
    return true;
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not write to the clipboard"),
                    QString::fromUtf8(error.what()));
    tellFromToolbar(container, toolbar, QStringLiteral("Couldn't copy that to the clipboard."));
    return false;
  }
}

bool isCompleted(const TaskBlock& task) {
  return TaskBlockX::blockState(task) == BlockState::completed;
}

}  // namespace

// Must mirror the conditions in rebuild, where three entries are always added. A completed task on
// a host that can publish gives 5, an open task on one that cannot gives 3.
int _SharePopover::entryCount(const TaskBlock& task, bool canPublish) {
  return 3 + (isCompleted(task) ? 1 : 0) + (canPublish ? 1 : 0);
}

_SharePopover::_SharePopover(Container& container, QWidget* toolbar, TaskBlock task,
                             QWidget* parent)
    : QWidget(parent), container_(container), toolbar_(toolbar), task_(std::move(task)) {
  setObjectName(QStringLiteral("SharePopover"));
  setFixedWidth(ToolbarStyle::kSharePopoverWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Whether a link can be offered depends on the host, so a change of host builds the list again.
  container_.listen(shareHostProvider, this, [this](const auto&) { rebuild(); });
  rebuild();
}

// Throws the entries away and makes them anew in display order. It needs the column layout the
// constructor installed, hence the plain cast.
void _SharePopover::rebuild() {
  // Deletion waits for the event loop, so an entry that is still handling an event is not
  // destroyed under it.
  for (_SharePopoverAction* entry : entries_) entry->deleteLater();
  entries_.clear();
  auto* column = static_cast<QVBoxLayout*>(layout());
  const auto host = container_.read(shareHostProvider);
  auto add = [&](const char* icon, const char* title, QString subtitle,
                 std::function<void()> onTap) {
    auto* entry = new _SharePopoverAction(container_, QString::fromUtf8(icon),
                                          QString::fromUtf8(title), std::move(subtitle),
                                          std::move(onTap), ToolbarStyle::kShareEntryHeight, this);
    entries_.append(entry);
    column->addWidget(entry);
  };
  Container& c = container_;
  // Copied out of the members so that the actions can go on using them after closePopover, when
  // this popover may no longer exist.
  const QPointer<QWidget> toolbar = toolbar_;
  const TaskBlock task = task_;
  if (isCompleted(task_)) {
    add("auto_awesome", "Share as image",
        QStringLiteral("A flex card — pick a background, save as PNG"), [this, &c, toolbar, task] {
          closePopover();
          // The toolbar is tested because its window is asked for directly, which a null pointer
          // would not survive.
          if (toolbar) showTaskFlexSheet(c, toolbar->window(), task);
        });
  }
  if (host->canPublish()) {
    add("link", "Share a link",
        QStringLiteral("A page on %1 — expires in a week by default").arg(host->host()),
        [this, &c, toolbar, task] {
          closePopover();
          _shareLink(c, toolbar, task);
        });
  }
  // Does not close the popover here, as exportPdf uses its being open as the sign that the export
  // is still wanted.
  add("picture_as_pdf", "Export as PDF", QString(), [this] { exportPdf(); });
  add("description", "Copy as Markdown", QString(), [this, &c, toolbar, task] {
    closePopover();
    _copyMarkdown(c, toolbar, task);
  });
  add("data_object", "Export as JSON", QString(), [this, &c, toolbar, task] {
    closePopover();
    _exportJson(c, toolbar, task);
  });
  // The height follows the number of entries, so four of them take four times kShareEntryHeight.
  setFixedHeight(static_cast<int>(entries_.size()) * ToolbarStyle::kShareEntryHeight);
}

// Climbs the parents to the popover that holds this list. True means this call started the
// closing; false means it was closing already or that there is none, which exportPdf takes as a
// reason to stop.
bool _SharePopover::closePopover() {
  for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
    if (auto* popover = qobject_cast<AbovePopover*>(up)) {
      if (popover->isClosing()) return false;
      popover->dismiss();
      return true;
    }
  }
  return false;
}

void _SharePopover::exportPdf() {
  // The inspector's views load on demand; the export runs only if the popover is still open then.
  QPointer<_SharePopover> self(this);
  Container& c = container_;
  loadInspectorViews(c, [self, &c](const Status& loaded) {
    // The order matters: the list must still exist before it is asked to close, and a closing
    // begun by the user ends the export without a message, even if the load failed.
    if (!self || !self->closePopover()) return;
    if (!loaded) {
      printDiagnostic(QStringLiteral("could not load the PDF export"), loaded.error());
      tellFromToolbar(c, self->toolbar_, QStringLiteral("Couldn't export that PDF."));
      return;
    }
    if (self->toolbar_) exportTaskAsPdf(self->toolbar_, c, self->task_);
  });
}

// Runs in three stages: ask for an expiry, publish a template of the task, copy the address. Each
// later stage runs in a callback, so the task is captured by value and the toolbar through a
// guarded pointer.
void _shareLink(Container& container, QWidget* toolbar, const TaskBlock& task) {
  const QPointer<QWidget> view(toolbar);
  const std::shared_ptr<ShareHost> host = container.read(shareHostProvider);
  askForExpiry(
      container, toolbar, host->host(), [&container, view, task](std::optional<Expiry> expiry) {
        // No expiry means the question was left unanswered, and nothing is published.
        if (!expiry) return;
        // Read again because the host may have changed while the question was open.
        const std::shared_ptr<ShareHost> host = container.read(shareHostProvider);
        const std::optional<Account> account = container.read(accountProvider);
        const TaskTemplate templ = templateOf(task, account ? account->username : std::nullopt,
                                              container.read(clockProvider)->now());
        // The callback holds the host as well, which keeps it alive and makes the address come
        // from the same host that published the page.
        host->publish(templ, *expiry, [&container, view, host](ShareResult result) {
          // Without the toolbar the clipboard is left alone too, not just the message.
          if (!view) return;
          if (!result.link()) {
            tellFromToolbar(container, view,
                            shareFailureMessage(result.failure().value_or(ShareFailure::offline)));
            return;
          }
          const QString address = result.link()->urlOn(host->host());
          // copyText has already told of its failure, so "Link copied" must not follow.
          if (!copyText(container, view, address)) return;
          tellFromToolbar(container, view, QStringLiteral("Link copied — ") + address,
                          ToolbarStyle::kLinkCopiedMs);
        });
      });
}

// Building the text and copying it can fail separately, and each failure has its own sentence; the
// success message needs both.
void _copyMarkdown(Container& container, QWidget* toolbar, const TaskBlock& task) {
  const QPointer<QWidget> view(toolbar);
  QString text;
  try {
    text = buildMarkdown({task}, exportContextOf(container).clock);
  } catch (const std::exception& error) {
    printDiagnostic(QStringLiteral("could not build the markdown"),
                    QString::fromUtf8(error.what()));
    tellFromToolbar(container, view, QStringLiteral("Couldn't copy that as Markdown."));
    return;
  }
  if (!copyText(container, view, text)) return;
  tellFromToolbar(container, view, QStringLiteral("Copied as Markdown"));
}

// Falls back to a fixed name when nothing of the title is left after cleaning, so the file name is
// never empty.
QString _jsonExportName(const QString& title) {
  const QString safe = _fileSafe(title.trimmed());
  return safe.isEmpty() ? QStringLiteral("nolvex-task") : safe;
}

void _exportJson(Container& container, QWidget* toolbar, const TaskBlock& task) {
  const QPointer<QWidget> view(toolbar);
  // The application object is the context of the continuation, so the outcome is handled even if
  // popover and toolbar are gone by then.
  ExportService::exportToFile(exportContextOf(container), {task}, ExportFormat::json,
                              _jsonExportName(task.title))
      .then(QCoreApplication::instance(), [&container, view](const SavedExport& saved) {
        // Only a file that was written is reported as saved and stamped as an export.
        if (!saved) {
          printDiagnostic(QStringLiteral("could not export the task"), saved.error());
          tellFromToolbar(container, view, QStringLiteral("Couldn't save that export."));
          return;
        }
        // Success without a file path means nothing was written, so it ends silently and without a
        // stamp.
        if (!saved.value()) return;
        // A failed stamp is only printed; the file exists all the same, so the user is still told
        // where it was saved.
        if (Status stamped = container.read(taskRepositoryProvider)->settings().recordExport();
            !stamped) {
          printDiagnostic(QStringLiteral("could not note the export"), stamped.error());
        }
        tellFromToolbar(container, view, QStringLiteral("Saved to ") + *saved.value());
      });
}

}  // namespace nolvex
