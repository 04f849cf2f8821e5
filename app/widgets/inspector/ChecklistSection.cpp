/*
 * Connects a ChecklistEditor to the stored data of one inspector page. Edits leave the editor
 * through three actions that write to storage, while the saved checklists come in through a
 * subscription. Steps and the task's span come in through refreshChecklistSection, which also does
 * the first fill.
 */
#include "widgets/inspector/ChecklistSection.h"

#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "data/SavedListQueries.h"
#include "data/tables/ChecklistSnippets.h"
#include "data/tables/TaskBlocks.h"
#include "models/inspector/InspectorPageContent.h"
#include "models/task/ChecklistItem.h"
#include "state/inspector/InspectorPageWrites.h"
#include "state/repository/NoteCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "widgets/inspector/ChecklistEditor.h"
#include "widgets/inspector/InspectorSectionRegistry.h"

namespace nolvex {

namespace {

void reportChecklistFailure(const Status& done, const char* what) {
  if (!done) printDiagnostic(QString::fromLatin1(what), done.error());
}

}  // namespace

QWidget* makeChecklistSection(const SectionViewContext& context, QWidget* parent) {
  Container& container = context.container;
  const QString taskId = context.row.id;
  const int page = context.content.page;
  ChecklistEditorActions actions;
  // The id and page are copied because the action runs long after context is gone; the container
  // is held by reference and must outlive the editor. The result goes back to the editor, which
  // learns that way whether the list was stored.
  actions.change = [&container, taskId, page](const QList<ChecklistItem>& steps) {
    return storePageChecklist(container, taskId, page, steps);
  };
  // This action returns nothing, so a failure shows up just in the diagnostics.
  actions.saveSnippet = [&container](const QString& name, const QList<ChecklistItem>& steps) {
    reportChecklistFailure(
        container.read(taskRepositoryProvider)->fields().saveChecklistSnippet(name, steps),
        "could not save the checklist");
  };
  actions.insertSnippet = [&container, taskId, page](const ChecklistSnippet& snippet) {
    reportChecklistFailure(container.read(taskRepositoryProvider)
                               ->fields()
                               .insertChecklistSnippet(taskId, page, snippet),
                           "could not insert the saved checklist");
  };
  auto* editor = new ChecklistEditor(container, taskId, page, std::move(actions), parent);
  // Loading and failure both become an empty list; an error wins even if a value is present.
  const auto passSnippets = [editor](const AsyncValue<ChecklistSnippets>& snippets) {
    editor->setSnippets(snippets.hasValue() && !snippets.hasError() ? snippets.value()
                                                                    : ChecklistSnippets{});
  };
  container.listen(checklistSnippetsProvider, editor, passSnippets);
  // Hands over the present value at once, so the editor need not wait for the next change.
  passSnippets(container.read(checklistSnippetsProvider));
  refreshChecklistSection(editor, context);
  return editor;
}

// The cast is unchecked: view must come from makeChecklistSection. The actions keep the task and
// page captured there, so context has to describe the same ones.
void refreshChecklistSection(QWidget* view, const SectionViewContext& context) {
  static_cast<ChecklistEditor*>(view)->setSteps(context.content.checklist, context.row.start,
                                                context.row.end);
}

}  // namespace nolvex
