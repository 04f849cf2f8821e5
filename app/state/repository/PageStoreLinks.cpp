#include "data/AppDatabase.h"
#include "models/links/BlockLink.h"
#include "models/links/LinkableTexts.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

QStringList PageStore::linkTargetsOf(const TaskBlock& task) {
  QStringList ids;
  for (const QString& text : linkableTextsOf(task)) {
    for (const BlockLink& link : BlockLink::parseAll(text)) {
      if (!ids.contains(link.id)) ids.append(link.id);
    }
  }
  return ids;
}

Result<TaskBlocks> PageStore::outboundLinksOf(const QString& id) {
  using Outcome = Result<TaskBlocks>;
  auto stored = db_->getBlock(id);
  if (!stored) return Outcome::failure(stored.error());
  if (!stored.value()) return Outcome::success({});
  const QStringList targets = linkTargetsOf(**stored);
  if (targets.isEmpty()) return Outcome::success({});
  auto tasks = db_->getAllBlocks();
  if (!tasks) return tasks;
  QHash<QString, const TaskBlock*> byId;
  for (const TaskBlock& task : *tasks) byId.insert(task.id, &task);
  TaskBlocks linked;
  for (const QString& target : targets) {
    if (const TaskBlock* task = byId.value(target)) linked.push_back(*task);
  }
  return Outcome::success(std::move(linked));
}

Result<TaskBlocks> PageStore::backlinksTo(const QString& id) {
  auto tasks = db_->getAllBlocks();
  if (!tasks) return tasks;
  TaskBlocks linking;
  std::copy_if(
      tasks->begin(), tasks->end(), std::back_inserter(linking),
      [&](const TaskBlock& task) { return task.id != id && linkTargetsOf(task).contains(id); });
  return Result<TaskBlocks>::success(std::move(linking));
}

}  // namespace nolvex
