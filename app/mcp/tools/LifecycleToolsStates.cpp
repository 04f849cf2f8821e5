/*
 * Builds the tools that set a task's state (missed, partial, cancelled) and those that list,
 * restore or purge the trash. The state tools fetch their task with requireBlock and write through
 * the completion store. The trash tools work from two helpers: trashNow reads the whole trash, and
 * requireTrashed accepts a single task only if it is marked deleted. That second check stands
 * before both restoring and purging, so an id of a live task gets no further than an error.
 * Purging and emptying are final, while restoring only takes a task back out.
 */
#include <algorithm>
#include <cmath>

#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/LifecycleTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolNumberText.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex::LifecycleTools {

using ToolSchema::property;

namespace {

// The schema text of list_trash names this number too, so change both together.
constexpr qint64 kDefaultTrashLines = 50;

Json stateTaskIdProperty() {
  return property("string", "The task id.");
}

Json trashedIdProperty() {
  return property("string", "The task id, from list_trash.");
}

// The trash as stored now, most recently updated first: the first result of its live query,
// which is then let go.
TaskBlocks trashNow(TaskRepository& repository) {
  // The receiver is moved into the query. The lambda borrows the repository by reference, which
  // holds because currentResultOf hands back its result before this function returns.
  TaskBlocks trash = currentResultOf<TaskBlocks>(
      [&](auto receiver) { return repository.tasks().watchDeletedBlocks(std::move(receiver)); },
      "the trash");
  // Sorted by the last update, as the task carries it. Tasks with equal times keep the order of
  // the query, so repeated listings agree. The comparison must stay strict: with >= the sort would
  // have undefined behaviour.
  std::stable_sort(trash.begin(), trash.end(), [](const TaskBlock& a, const TaskBlock& b) {
    return a.updatedAt > b.updatedAt;
  });
  return trash;
}

// The task in the trash named by "id"; a live or unknown id is refused.
TaskBlock requireTrashed(TaskRepository& repository, const Json& args) {
  const QString id = requiredString(args, "id");
  const auto stored = valueOrThrow(repository.tasks().getBlock(id));
  // Three cases meet here. A failed read has already thrown, an unknown id gives no value, and a
  // live task has deleted unset; the last two share the message below, which points to list_trash.
  if (stored && stored->deleted) return *stored;
  throw RpcInvalidParams(
      QStringLiteral("No deleted task with id \"%1\". Use list_trash to find one.").arg(id));
}

}  // namespace

McpTool markMissed(Repository repository) {
  return McpTool{QStringLiteral("mark_missed"),
                 QStringLiteral("Mark a task missed — it ran past its time with no completion. "
                                "The app does this automatically after a grace period; use this "
                                "to say so immediately instead."),
                 ToolSchema::object({{"id", stateTaskIdProperty()}}, {"id"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   const TaskBlock task = TaskTools::requireBlock(*repository, args);
                   // Written at once, without comparing the task's time with the clock, since the
                   // tool exists to get ahead of the automatic marking.
                   okOrThrow(repository->completion().markMissed(task.id));
                   return QStringLiteral("Marked \"%1\" missed.").arg(task.title);
                 }};
}

McpTool markPartial(Repository repository) {
  return McpTool{
      QStringLiteral("mark_partial"),
      QStringLiteral("Mark a task partially done, with how much of it actually got finished."),
      ToolSchema::object(
          {{"id", stateTaskIdProperty()},
           {"ratio", property("number", "How much finished, 0 to 1 (e.g. 0.5 for half).")}},
          {"id", "ratio"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Read without limits, so a ratio outside 0 to 1 is not refused at this point.
        const double ratio = requiredDouble(args, "ratio");
        okOrThrow(repository->completion().markPartial(task.id, ratio));
        // Clamped for the reply only: 0.5 reads as 50, 1.7 as 100 and -0.2 as 0. markPartial above
        // receives the ratio as it was read.
        const double percent = std::clamp(ratio, 0.0, 1.0) * 100;
        return QStringLiteral("Marked \"%1\" %2% done.")
            .arg(task.title, ToolNumberText::whole(percent));
      }};
}

McpTool cancelTask(Repository repository) {
  return McpTool{
      QStringLiteral("cancel_task"),
      QStringLiteral("Mark a task cancelled — it's off, not missed and not done. Distinct from "
                     "delete_task: a cancelled task stays in the record with that state; a "
                     "deleted one goes to the trash."),
      ToolSchema::object({{"id", stateTaskIdProperty()}}, {"id"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // Only the state changes hands here; the trash store is not involved, which is what
        // separates this from deleting.
        okOrThrow(repository->completion().cancel(task.id));
        return QStringLiteral("Cancelled \"%1\".").arg(task.title);
      }};
}

McpTool listTrash(Repository repository) {
  return McpTool{
      QStringLiteral("list_trash"),
      QStringLiteral("List deleted tasks, newest first. Use restore_task to bring one back, or "
                     "purge_task / empty_trash to remove it for good."),
      ToolSchema::object(
          {{"limit", property("integer", "Maximum tasks to return. Defaults to 50.")}}),
      McpToolAccess::reads, [repository](const Json& args) {
        const qint64 limit = optionalInt(args, "limit").value_or(kDefaultTrashLines);
        // Zero and negative limits are refused, so at least one task is listed whenever the trash
        // holds any.
        if (limit < 1) throw RpcInvalidParams(QStringLiteral("limit must be at least 1"));
        // The whole trash is read whatever the limit, because both the sorting and the count of
        // the remaining tasks need all of it.
        const TaskBlocks trash = trashNow(*repository);
        if (trash.empty()) return QStringLiteral("Trash is empty.");
        // The smaller value is picked in 64 bits and only then converted, so a huge limit cannot
        // be cut short where qsizetype is narrower.
        const auto shown =
            static_cast<qsizetype>(std::min<qint64>(limit, static_cast<qint64>(trash.size())));
        QStringList lines;
        for (qsizetype i = 0; i < shown; ++i) lines << listLine(trash[static_cast<size_t>(i)]);
        // With 120 tasks and the default limit, 50 lines are shown and the last line says "… and
        // 70 more."
        const qsizetype rest = static_cast<qsizetype>(trash.size()) - shown;
        if (rest > 0) lines << QStringLiteral("… and %1 more.").arg(rest);
        return lines.join(QLatin1Char('\n'));
      }};
}

McpTool restoreTask(Repository repository) {
  return McpTool{QStringLiteral("restore_task"),
                 QStringLiteral("Bring a deleted task back out of the trash, exactly as it was."),
                 ToolSchema::object({{"id", trashedIdProperty()}}, {"id"}), McpToolAccess::changes,
                 [repository](const Json& args) {
                   // Refuses live tasks, so the reply cannot claim to have restored something that
                   // was never deleted.
                   const TaskBlock task = requireTrashed(*repository, args);
                   okOrThrow(repository->trash().restoreBlock(task.id));
                   return QStringLiteral("Restored \"%1\".").arg(task.title);
                 }};
}

McpTool purgeTask(Repository repository) {
  return McpTool{
      QStringLiteral("purge_task"),
      QStringLiteral("Permanently remove one task from the trash. Unlike delete_task, this cannot "
                     "be undone — ask first unless the person clearly asked for it."),
      ToolSchema::object({{"id", trashedIdProperty()}}, {"id"}), McpToolAccess::changes,
      [repository](const Json& args) {
        // This check is what keeps a live task from being removed for good: deletePermanently is
        // only reached with the id of a task that is in the trash.
        const TaskBlock task = requireTrashed(*repository, args);
        // Straight to the row's removal: nothing is left to undo it with.
        okOrThrow(repository->trash().deletePermanently(task.id));
        return QStringLiteral("Permanently removed \"%1\".").arg(task.title);
      }};
}

McpTool emptyTrash(Repository repository) {
  return McpTool{
      QStringLiteral("empty_trash"),
      QStringLiteral("Permanently remove every task currently in the trash. Cannot be "
                     "undone — ask first unless the person clearly asked for it."),
      ToolSchema::object({}), McpToolAccess::changes, [repository](const Json&) {
        // Counted before the trash is emptied, because afterwards there is nothing left to count
        // for the reply.
        const auto count = static_cast<qint64>(trashNow(*repository).size());
        // An empty trash returns here without any write.
        if (count == 0) return QStringLiteral("Trash is already empty.");
        okOrThrow(repository->trash().emptyTrash());
        return QStringLiteral("Emptied the trash — %1 gone for good.").arg(countOf(count, "task"));
      }};
}

}  // namespace nolvex::LifecycleTools
