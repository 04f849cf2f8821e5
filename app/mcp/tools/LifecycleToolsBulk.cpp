/*
 * Builds the tools that change several tasks in one call, and the pair that binds tasks into a
 * group and releases them. A handler reads its arguments first, drops repeated ids, and then hands
 * the whole list to one store call, so that the change is made as a unit and not task by task.
 * Unlike the single-task tools, these do not fetch the tasks beforehand: what becomes of an
 * unknown id is up to the store. Deleting goes through the trash store, shifting through the move
 * store, colour and priority through the completion store, and groups through the split store.
 */
#include <QSet>

#include "mcp/ToolArgs.h"
#include "mcp/tools/LifecycleTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/task/TaskEnums.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskSplitStore.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex::LifecycleTools {

using ToolSchema::property;

namespace {

// Shared by the five tools that take "ids". The schema does not state that the list must be
// non-empty; _requiredIdList enforces that.
Json bulkIdsProperty() {
  return ToolSchema::array(ToolSchema::ofType("string"), "The task ids.");
}

// The ids with repeats dropped, first place kept: a task named twice changes once, and the
// repository's undo label counts the rows it changed.
QStringList distinctIds(const QStringList& ids) {
  QStringList distinct;
  // The set only answers "seen before?", while the list keeps the order: b, a, b becomes b, a. Ids
  // are compared as exact strings, so a difference in case or spacing makes two ids.
  QSet<QString> seen;
  for (const QString& id : ids) {
    if (!seen.contains(id)) {
      seen.insert(id);
      distinct << id;
    }
  }
  return distinct;
}

}  // namespace

McpTool bulkDelete(Repository repository) {
  return McpTool{
      QStringLiteral("bulk_delete_tasks"),
      QStringLiteral("Delete several tasks at once, to the trash (reversible — see restore_task). "
                     "Ask first unless the person clearly asked for it."),
      ToolSchema::object({{"ids", bulkIdsProperty()}}, {"ids"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const QStringList ids = _requiredIdList(args);
        // One call for the whole list, not one for each id, so the store can treat the deletion as
        // a single change.
        okOrThrow(repository->trash().deleteBlocks(distinctIds(ids)));
        return QStringLiteral("Deleted %1.").arg(countOf(ids.size(), "task"));
      }};
}

McpTool bulkMove(Repository repository) {
  return McpTool{
      QStringLiteral("bulk_move_tasks"),
      QStringLiteral("Shift several tasks by the same amount of time, keeping their durations."),
      ToolSchema::object(
          {{"ids", bulkIdsProperty()},
           {"minutes",
            property("number", "How far to shift, in minutes. Negative moves earlier.")}},
          {"ids", "minutes"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QStringList ids = _requiredIdList(args);
        // Both arguments are read before anything moves, so a bad shift cannot leave some of the
        // tasks moved.
        const MinuteShift by = _requiredShift(args);
        const QStringList distinct = distinctIds(ids);
        // Built from the named list because both iterators must come from the same object; calling
        // distinctIds twice would pair iterators of two temporaries. moveMany takes a set, so the
        // order of the ids plays no part.
        const QSet<QString> moving(distinct.begin(), distinct.end());
        // Two outcomes are kept apart here: valueOrThrow deals with a call that failed, while a
        // plain false means the shift was turned down because of a collision. The latter is
        // answered with ordinary text, so the caller can try another shift.
        if (!valueOrThrow(repository->moves().moveMany(moving, by.shift))) {
          return QStringLiteral(
              "Did not move them: at least one would land on another task in its lane at the "
              "new time, so nothing moved. Try a different shift.");
        }
        return QStringLiteral("Moved %1 by %2 minute%3.")
            .arg(countOf(ids.size(), "task"), by.minutesText,
                 QLatin1String(by.onlyOneMinute ? "" : "s"));
      }};
}

McpTool bulkSetColor(Repository repository) {
  return McpTool{
      QStringLiteral("bulk_set_color"), QStringLiteral("Give several tasks the same colour."),
      ToolSchema::object(
          {{"ids", bulkIdsProperty()},
           {"color", property("integer", "ARGB colour as one integer, e.g. 4287323382.")}},
          {"ids", "color"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QStringList ids = _requiredIdList(args);
        // The colour is reduced to 32 bits once and then shared by all the tasks.
        const quint32 color = _requiredColor(args);
        okOrThrow(repository->completion().setColorMany(distinctIds(ids), color));
        return QStringLiteral("Recoloured %1.").arg(countOf(ids.size(), "task"));
      }};
}

McpTool bulkSetPriority(Repository repository) {
  return McpTool{
      QStringLiteral("bulk_set_priority"), QStringLiteral("Give several tasks the same priority."),
      ToolSchema::object(
          {{"ids", bulkIdsProperty()},
           {"priority", ToolSchema::choices("string", {"none", "low", "medium", "high"})}},
          {"ids", "priority"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QStringList ids = _requiredIdList(args);
        // The name becomes an enum value before the store is called, so the store never sees the
        // raw text.
        const TaskPriority priority = _requiredPriority(args);
        okOrThrow(repository->completion().setPriorityMany(distinctIds(ids), priority));
        return QStringLiteral("Set priority on %1.").arg(countOf(ids.size(), "task"));
      }};
}

McpTool groupTasks(Repository repository) {
  return McpTool{
      QStringLiteral("group_tasks"),
      QStringLiteral("Bind several tasks into one group, so the app treats them as a set "
                     "(selecting one on the timeline offers the whole group). Returns the group "
                     "id — see ungroup_tasks."),
      ToolSchema::object({{"ids", bulkIdsProperty()}}, {"ids"}), McpToolAccess::changes,
      [repository](const Json& args) {
        const QStringList ids = _requiredIdList(args);
        // The store supplies the group id. It has to appear in the reply, because ungroup_tasks
        // accepts nothing else to find the group by.
        const QString groupId = valueOrThrow(repository->splits().groupBlocks(distinctIds(ids)));
        return QStringLiteral("Grouped %1 [%2].").arg(countOf(ids.size(), "task"), groupId);
      }};
}

McpTool ungroupTasks(Repository repository) {
  return McpTool{
      QStringLiteral("ungroup_tasks"),
      QStringLiteral("Undoes group_tasks — the tasks stay, only the grouping goes."),
      ToolSchema::object({{"groupId", property("string", "The group id, from group_tasks.")}},
                         {"groupId"}),
      McpToolAccess::changes, [repository](const Json& args) {
        // Takes the group's id, not the ids of its tasks. The group is not looked up first, so the
        // reply can only repeat the id that was sent.
        const QString groupId = requiredString(args, "groupId");
        okOrThrow(repository->splits().ungroup(groupId));
        return QStringLiteral("Ungrouped [%1].").arg(groupId);
      }};
}

}  // namespace nolvex::LifecycleTools
