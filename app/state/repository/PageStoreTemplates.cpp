/*
 * Creates a task from a template, and prepares a task for export by resolving its synced blocks.
 * The new row and the template's contents are written in one step, so a failure there leaves no
 * half-filled task. Tags go through the field store after that, since they need the row's id. The
 * export side only reads and returns a resolved copy.
 */
#include "data/AppDatabase.h"
#include "data/TaskSubsetQueries.h"
#include "models/links/SyncedBlocks.h"
#include "models/page/PageLayout.h"
#include "models/task/ChecklistItem.h"
#include "models/task/TaskBlockX.h"
#include "models/template/Templates.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"

namespace nolvex {

Result<TaskBlock> PageStore::applyTemplate(const TaskTemplate& from) {
  using Outcome = Result<TaskBlock>;
  auto made = inStep(QStringLiteral("Create block"), [&](WriteStep& step) {
    const QDateTime start = now();
    auto created = repository_.tasks().createBlock(start, start.addSecs(from.seconds),
                                                   {.title = from.name, .color = from.color});
    if (!created) return created;
    TaskBlock row = std::move(created).value();
    if (!from.checklist.isEmpty()) {
      QList<ChecklistItem> items;
      for (qsizetype i = 0; i < from.checklist.size(); ++i) {
        // The id joins the row's id and the item's position, so the first item of a row r gets
        // r-t0, and items made from one template for two tasks don't share ids.
        items.append(
            {.id = QStringLiteral("%1-t%2").arg(row.id).arg(i), .text = from.checklist[i]});
      }
      row.checklistJson = encodeChecklist(items);
    }
    row.description = from.description;
    row.unscheduled = true;
    if (from.pages) row.additionalPagesJson = Templates::receivedPages(from.pages).json;
    if (from.pageBlocks) row.pageBlocksJson = Templates::receivedBlocks(from.pageBlocks).json;
    if (Status saved = writeBlock(step, std::nullopt, row); !saved) {
      return Outcome::failure(saved.error());
    }
    return Outcome::success(row);
  });
  if (!made || from.tags.isEmpty()) return made;
  auto tagged = repository_.fields().setTags(made->id, from.tags);
  if (!tagged) return Outcome::failure(tagged.error());
  // Read again so that the caller gets the row with its tags. The earlier copy lacks them and
  // serves only if the row is no longer found.
  auto stored = db_->getBlock(made->id);
  if (!stored) return Outcome::failure(stored.error());
  return Outcome::success(stored.value().value_or(*made));
}

}  // namespace nolvex

namespace nolvex {

namespace {

// The sources named by the synced blocks on every page of the task, at any depth.
QStringList syncedSourcesOf(const TaskBlock& task) {
  QStringList sources;
  for (int page = 1; page <= TaskBlockX::pageCount(task); ++page) {
    const auto layout = TaskBlockX::pageLayoutFor(task, page);
    // A page whose layout can't be read is skipped, so it adds no sources but doesn't stop the
    // export.
    if (!layout) continue;
    for (const PageBlock& block : layout->allBlocks()) {
      if (block.kind == PageBlockKind::synced && !sources.contains(block.sourceId)) {
        sources << block.sourceId;
      }
    }
  }
  return sources;
}

}  // namespace

Result<TaskBlock> PageStore::resolvedForExport(const TaskBlock& task) {
  // Only the tasks whose pages hold a source the task names can serve it.
  auto tasks = TaskSubsetQueries::rowsWhosePagesMayHold(*db_, syncedSourcesOf(task));
  if (!tasks) return Result<TaskBlock>::failure(tasks.error());
  return Result<TaskBlock>::success(
      SyncedBlocks::resolveTask(task, SyncedBlocks::index(std::move(*tasks), now())));
}

}  // namespace nolvex
