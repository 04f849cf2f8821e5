/*
 * Turns the panel's edits into repository calls and reports failures as diagnostics. The page
 * writes share one reporting helper, while repeating a task and trying a seal code handle their
 * own results because they must hand an answer back. Nothing here updates a view directly; the
 * only shared state changed outside the repository is the set of tasks unsealed for the session.
 */
#include "state/inspector/InspectorPageWrites.h"

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/inspector/ReadingPage.h"
#include "models/page/PageLayout.h"
#include "models/task/ChecklistItem.h"
#include "state/repository/PageStore.h"
#include "state/repository/SealCodes.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskTrashStore.h"
#include "state/shell/SealedTasks.h"

namespace nolvex {

namespace {

// Prints only on failure, so callers can pass each result straight in.
void reportPageWriteFailure(const Status& stored, const char* what) {
  if (!stored) printDiagnostic(QString::fromLatin1(what), stored.error());
}

}  // namespace

void storePageDescription(Container& container, const QString& taskId, int page,
                          const QString& text) {
  reportPageWriteFailure(
      container.read(taskRepositoryProvider)->pages().setPageDescription(taskId, page, text),
      "could not store the description");
}

bool storePageChecklist(Container& container, const QString& taskId, int page,
                        const QList<ChecklistItem>& items) {
  // Kept in a variable because it is used twice: for the diagnostic and for the answer.
  const Status stored =
      container.read(taskRepositoryProvider)->pages().setPageChecklist(taskId, page, items);
  reportPageWriteFailure(stored, "could not store the checklist");
  return stored.ok();
}

void storePageBlocks(Container& container, const QString& taskId, int page,
                     const QList<PageBlock>& blocks) {
  reportPageWriteFailure(
      container.read(taskRepositoryProvider)->pages().setPageBlocks(taskId, page, blocks),
      "could not store the page blocks");
}

void hidePageSection(Container& container, const QString& taskId, int page,
                     const PageLayout& layout, PageSection section) {
  // A section already hidden causes no write, and so no empty undo step.
  if (layout.hidden.contains(section)) return;
  // Works on a copy, as the layout belongs to the caller. The store gets the full list: hiding C
  // when A and B are hidden sends A, B, C.
  QList<PageSection> hidden = layout.hidden;
  hidden.append(section);
  reportPageWriteFailure(
      container.read(taskRepositoryProvider)->pages().setHiddenSections(taskId, page, hidden),
      "could not hide the section");
}

void storeHiddenSections(Container& container, const QString& taskId, int page,
                         const PageLayout& layout) {
  reportPageWriteFailure(container.read(taskRepositoryProvider)
                             ->pages()
                             .setHiddenSections(taskId, page, layout.hidden),
                         "could not store the page layout");
}

void toggleReadingStep(Container& container, const QString& taskId, int page,
                       const QList<ChecklistItem>& items, const QString& stepId) {
  // Writes the whole list back with one step changed, so items must be the page's current
  // checklist. The stored-or-not answer is dropped here; a failure is still printed.
  storePageChecklist(container, taskId, page, withStepToggled(items, stepId));
}

std::optional<QString> repeatTaskNow(Container& container, const QString& taskId) {
  auto copy = container.read(taskRepositoryProvider)->trash().duplicateBlock(taskId, true);
  // Without a copy there is no id to give, so the caller must check for an empty answer before
  // using it.
  if (!copy) {
    printDiagnostic(QStringLiteral("could not repeat the task"), copy.error());
    return std::nullopt;
  }
  return copy->id;
}

void tryUnseal(Container& container, const TaskBlock& row, const QString& code, QObject* receiver,
               std::function<void(SealAnswer)> done) {
  // The answer can come after this function has returned, so the callback keeps its own copy of
  // the id and not the row. The container is held by reference and must outlive the check.
  container.read(taskRepositoryProvider)
      ->fields()
      .checkSealCode(row, code, receiver,
                     [&container, id = row.id, done = std::move(done)](SealCheck check) {
                       switch (check) {
                         case SealCheck::right: {
                           // The set is copied, extended and set back as a whole, since the cell's
                           // value is replaced and not edited in place. This happens before done
                           // runs, so the callback already finds the task among the unsealed ones.
                           QSet<QString> opened = container.read(unsealedForSessionProvider);
                           opened.insert(id);
                           container.set(unsealedForSessionProvider, opened);
                           return done(SealAnswer::opened);
                         }
                         // The remaining answers leave the unsealed set untouched and only
                         // translate the result for the panel.
                         case SealCheck::wrong:
                           return done(SealAnswer::wrong);
                         case SealCheck::waiting:
                           return done(SealAnswer::waiting);
                         case SealCheck::busy:
                           return done(SealAnswer::busy);
                       }
                     });
}

}  // namespace nolvex
