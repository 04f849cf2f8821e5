/*
 * Builds the description editor of one task page and connects it to storage, the pickers and the
 * theme. Text goes out through the editor's change callback into the page writes, while a typed
 * slash or the link button opens a picker whose answer comes back as an edit. The answers hold the
 * editor through a QPointer, since it may be gone by the time they run.
 */
#include "widgets/inspector/DescriptionSection.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "models/page/PageBlockFactory.h"
#include "models/task/TaskBlockX.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/inspector/InspectorPageWrites.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "theme/ThemeColors.h"
#include "theme/WritingLook.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/inspector/DescriptionEditor.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/palette/PaletteOpeners.h"

namespace nolvex {
namespace {

// The slash command after the picker answered: the "/" goes, the text is stored at once, and a
// blank block of the kind becomes the page's first block while the task still exists.
void addBlockForSlash(Container& container, const QPointer<DescriptionEditor>& editor,
                      const QString& taskId, int page, qsizetype slash, PageBlockKind kind) {
  // The "/" must go first: if takeSlash finds none at that position, the whole command is dropped
  // and no block is added.
  if (!editor || !editor->takeSlash(slash)) return;
  const auto row = container.read(taskRepositoryProvider)->tasks().getBlock(taskId);
  // takeSlash has just stored the text, which can run other code, so the editor is checked again.
  // A task that no longer exists ends here too, with the slash already removed.
  if (!editor || !row.ok() || !row.value()) return;
  const Result<QList<PageBlock>> blocks = TaskBlockX::pageBlocksFor(*row.value(), page);
  if (!blocks.ok()) return;
  // The new block goes in front of the existing ones: a page with A and B becomes blank, A, B.
  QList<PageBlock> next{blankPageBlock(kind)};
  next += blocks.value();
  storePageBlocks(container, taskId, page, next);
  // Storing the blocks may have destroyed the editor, so focus is given only if it's still there.
  if (editor) editor->field()->setFocus();
}

void wireDescriptionPickers(Container& container, DescriptionEditor* editor, const QString& taskId,
                            int page) {
  // The editor is also the context object, so the connection ends with it and the raw pointer in
  // the slot stays valid. The picker's answer has no such tie and uses the guard instead.
  QObject::connect(editor, &DescriptionEditor::slashTyped, editor,
                   [&container, editor, taskId, page](qsizetype slash) {
                     const QPointer<DescriptionEditor> guard(editor);
                     showBlockKindPicker(container, editor,
                                         [&container, guard, taskId, page, slash](
                                             std::optional<PageBlockKind> kind) {
                                           if (kind) {
                                             addBlockForSlash(container, guard, taskId, page, slash,
                                                              *kind);
                                           }
                                         });
                   });
  QObject::connect(editor, &DescriptionEditor::linkRequested, editor,
                   [&container, editor, taskId] {
                     const QPointer<DescriptionEditor> guard(editor);
                     showBlockLinkPicker(container, editor, taskId,
                                         [guard](std::optional<TaskBlock> task) {
                                           // An empty answer means no task was picked; the text
                                           // then stays as it is.
                                           if (!guard || !task) return;
                                           guard->insertLink(task->title, task->id);
                                           guard->field()->setFocus();
                                         });
                   });
}

}  // namespace

DescriptionEditor* makeDescriptionSection(Container& container, const QString& taskId, int page,
                                          const QString& description, bool editable,
                                          QWidget* parent) {
  auto* editor = new DescriptionEditor(
      container, description,
      [&container, taskId, page](const QString& text) {
        storePageDescription(container, taskId, page, text);
      },
      taskId, page, makeQtSaveTimer(), parent);
  editor->field()->setReadOnly(!editable);
  wireDescriptionPickers(container, editor, taskId, page);
  // The look depends on both the colours and the settings, so a change in either one reads both
  // afresh instead of using the value passed to the listener.
  auto restyle = [&container, editor] {
    editor->setLook(writingLook(container.read(themeColorsProvider).state(),
                                container.read(companionSettingsProvider)));
  };
  // Gives the editor its first look; the listeners below take care of later changes.
  restyle();
  container.listen(themeColorsProvider, editor, [restyle](const auto&) { restyle(); });
  container.listen(companionSettingsProvider, editor, [restyle](const auto&) { restyle(); });
  return editor;
}

}  // namespace nolvex
