/*
 * Follows links between tasks in both directions and picks the newest tasks to offer as link
 * targets. Both directions rest on linkTargetsOf, which parses a task's texts at each call. A
 * database error comes back as a failure, while an id with no task behind it yields an empty list
 * of outbound links.
 */
#include <algorithm>

#include "data/AppDatabase.h"
#include "data/TaskSubsetQueries.h"
#include "models/links/BlockLink.h"
#include "models/links/LinkableTexts.h"
#include "models/task/TaskBlockX.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex {

// Ids come in order of first appearance, each once, however many texts repeat the link.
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
  TaskBlocks linked;
  for (const QString& target : targets) {
    auto task = db_->getBlock(target);
    if (!task) return Outcome::failure(task.error());
    // A target that is gone or marked deleted is dropped without an error, so the result can be
    // shorter than the list of targets.
    if (*task && !(*task)->deleted) linked.push_back(std::move(**task));
  }
  return Outcome::success(std::move(linked));
}

Result<TaskBlocks> PageStore::backlinksTo(const QString& id) {
  // Only rows whose texts hold the id can link to it; the rest are never read in full.
  auto tasks = TaskSubsetQueries::readsTheSameInJson(id) ? db_->getLiveBlocksWhoseTextsHold(id) : db_->getAllBlocks();
  if (!tasks) return tasks;
  TaskBlocks linking;
  // A text that holds the id need not link to it, so the links are parsed before a row counts. A
  // task's link to itself is left out.
  std::copy_if(
      tasks->begin(), tasks->end(), std::back_inserter(linking),
      [&](const TaskBlock& task) { return task.id != id && linkTargetsOf(task).contains(id); });
  return Result<TaskBlocks>::success(std::move(linking));
}

Result<TaskBlocks> PageStore::latestLinkCandidates(const QDateTime& now,
                                                   const QSet<QString>& unsealedIds, int count) {
  TaskBlocks latest;
  // The callback tests the count only after adding, so without this exit a count of 0 could still
  // return one task.
  if (count <= 0) return Result<TaskBlocks>::success(std::move(latest));
  const Status walked = TaskSubsetQueries::walkLatestFirst(*db_, [&](TaskBlock&& task) {
    if (!TaskBlockX::isSealedAt(task, now) || unsealedIds.contains(task.id)) {
      latest.push_back(std::move(task));
    }
    return static_cast<int>(latest.size()) < count;
  });
  if (!walked) return Result<TaskBlocks>::failure(walked.error());
  return Result<TaskBlocks>::success(std::move(latest));
}

}  // namespace nolvex
