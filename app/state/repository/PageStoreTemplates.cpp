#include "data/AppDatabase.h"
#include "models/links/SyncedBlocks.h"
#include "models/template/Templates.h"
#include "state/repository/PageStore.h"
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
  auto tagged = repository_.tasks().setTags(made->id, from.tags);
  if (!tagged) return Outcome::failure(tagged.error());
  auto stored = db_->getBlock(made->id);
  if (!stored) return Outcome::failure(stored.error());
  return Outcome::success(stored.value().value_or(*made));
}

}  // namespace nolvex

namespace nolvex {

Result<TaskBlock> PageStore::resolvedForExport(const TaskBlock& task) {
  auto tasks = db_->getAllBlocks();
  if (!tasks) return Result<TaskBlock>::failure(tasks.error());
  return Result<TaskBlock>::success(
      SyncedBlocks::resolveTask(task, SyncedBlocks::index(*tasks, now())));
}

}  // namespace nolvex
