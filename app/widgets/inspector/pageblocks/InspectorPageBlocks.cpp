/*
 * Supplies the inspector with a make and a refresh function for a page's blocks. make builds a
 * PageBlocksSection bound to one task and page: its edits go through onChanged to the repository,
 * and a removed page part also goes through onPartRemoved, which hides the part's section in the
 * stored layout. refresh later hands the same widget the blocks of a newer row. The callbacks hold
 * the container by reference, so it must outlive the section.
 */
#include "widgets/inspector/pageblocks/InspectorPageBlocks.h"

#include "core/cells/Container.h"
#include "models/inspector/InspectorPageContent.h"
#include "models/page/PageSection.h"
#include "models/task/TaskBlockX.h"
#include "state/inspector/InspectorPageWrites.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "widgets/inspector/InspectorSectionRegistry.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"

namespace nolvex {
namespace {

// Hides the section a removed page part placed, starting from the page's layout as stored now.
void hidePlacedSection(Container& container, const QString& taskId, int page, PageBlockKind kind) {
  const std::optional<PageSection> section = PageSectionX::forPlacement(kind);
  // A kind without a placed section has nothing to hide.
  if (!section) return;
  const auto row = container.read(taskRepositoryProvider)->tasks().getBlock(taskId);
  if (!row.ok() || !row.value()) return;
  const InspectorPageContent content = inspectorPageContent(*row.value(), page);
  // When the stored layout cannot be read, nothing is written, so no new layout is derived from
  // it.
  if (!content.layoutReadable) return;
  hidePageSection(container, taskId, page, content.layout, *section);
}

}  // namespace

SectionView pageBlocksSectionView() {
  SectionView view;
  view.make = [](const SectionViewContext& context, QWidget* parent) -> QWidget* {
    Container& container = context.container;
    // The id and page are copied because the callbacks run long after this call, when the context
    // may be gone.
    const QString taskId = context.row.id;
    const int page = context.content.page;
    PageBlocksInput input;
    input.blocks = TaskBlockX::pageBlocksFor(context.row, page);
    input.onChanged = [&container, taskId, page](const QList<PageBlock>& blocks) {
      return container.read(taskRepositoryProvider)->pages().setPageBlocks(taskId, page, blocks);
    };
    input.onPartRemoved = [&container, taskId, page](PageBlockKind kind) {
      hidePlacedSection(container, taskId, page, kind);
    };
    input.partBuilder = context.buildPlaced;
    input.taskId = taskId;
    input.page = page;
    auto* section = new PageBlocksSection(container, std::move(input), parent);
    section->setObjectName(context.planned.key);
    return section;
  };
  // The cast relies on shown being the widget make returned. Just the blocks are replaced: the
  // callbacks keep the task and page from make, so the context must be for that same page.
  view.refresh = [](QWidget* shown, const SectionViewContext& context) {
    static_cast<PageBlocksSection*>(shown)->setBlocks(
        TaskBlockX::pageBlocksFor(context.row, context.content.page));
  };
  return view;
}

}  // namespace nolvex
