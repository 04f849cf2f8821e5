/*
 * Builds the tools that create, edit, complete and delete tasks and replace their checklists.
 * Except for creation, each handler first finds its task with requireBlock, then checks the
 * remaining arguments and writes through one of the repository's stores. Creating and updating can
 * need several writes, so they run inside one repository step and read the task back for the
 * reply. The other tools make a single store call and answer with the title they read beforehand.
 */
#include "core/Clock.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/CoreTaskTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "models/task/ChecklistItem.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskMoveStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/TaskTrashStore.h"

namespace nolvex::CoreTaskTools {

using namespace TaskTools;
using ToolSchema::property;

namespace {

// These names serve only the schema; optionalPriority does the parsing, so a new priority must be
// known to both. priorityProperty lists the entries by index, so a fifth one has to be added there
// as well.
const char* const kPriorityChoices[] = {"none", "low", "medium", "high"};

Json priorityProperty(const char* description) {
  return property(
      "string",
      {kPriorityChoices[0], kPriorityChoices[1], kPriorityChoices[2], kPriorityChoices[3]},
      description);
}

// The task as stored now, or as it was when it can no longer be read.
TaskBlock readBack(TaskRepository& repository, const TaskBlock& fallback) {
  // Two cases are kept apart: a read that fails throws, while a read that succeeds but finds no
  // task gives the fallback.
  return valueOrThrow(repository.tasks().getBlock(fallback.id)).value_or(fallback);
}

}  // namespace

// Places the task on the timeline when a start is given and in the tray otherwise. All argument
// checks come before the step, so a refused call opens none.
McpTool createTask(Repository repository) {
  return McpTool{
      QStringLiteral("create_task"),
      QStringLiteral("Add a task. Give start and end to place it on the timeline, or omit both to "
                     "put it in the tray for scheduling later. Check list_tasks first if you need "
                     "to avoid clashing with something already planned."),
      ToolSchema::object(
          {{"title", property("string", "What the task is called.")},
           {"start", property("string",
                              "ISO 8601 local start (e.g. 2026-08-17T09:00:00). Omit "
                              "along with end to leave the task unscheduled.")},
           {"end", property("string",
                            "ISO 8601 local end. If start is given and end is not, "
                            "the task runs one hour.")},
           {"notes", property("string", "Optional body text for the task.")},
           {"priority", priorityProperty("Optional priority.")}},
          {"title"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const QString title = requiredString(args, "title");
        const auto start = optionalDate(args, "start");
        const auto end = optionalDate(args, "end");
        const auto notes = optionalString(args, "notes");
        const auto priority = optionalPriority(args);
        if (end && !start) {
          throw RpcInvalidParams(
              QStringLiteral("An end without a start is ambiguous — give both, or neither."));
        }
        // Set exactly when start is set, which is what allows *until to be dereferenced wherever
        // start has been tested. A start of 09:00 without an end gives 10:00, 3600 seconds later.
        const auto until = start ? std::optional(end.value_or(start->addSecs(3600))) : std::nullopt;
        if (start) requireSpan(*start, *until);
        // One step, labelled by the creation it starts with: the task, its notes and its priority
        // commit together and undo together.
        const TaskBlock created =
            valueOrThrow(repository->step(QString(), [&](WriteStep&) -> Result<TaskBlock> {
              // Creation has to come first, since the notes and the priority are stored under the
              // id it returns.
              const TaskBlock made =
                  start ? valueOrThrow(
                              repository->tasks().createBlock(*start, *until, {.title = title}))
                        : valueOrThrow(repository->tasks().createUnscheduled(title));
              // Empty notes cause no write for a new task. updateTask differs: there an empty text
              // is passed on as the replacement.
              if (notes && !notes->isEmpty()) {
                okOrThrow(repository->fields().setDescription(made.id, *notes));
              }
              if (priority) okOrThrow(repository->fields().setPriority(made.id, *priority));
              return Result<TaskBlock>::success(made);
            }));
        // The block returned by the creation was made before the notes and priority were written,
        // so the task is read again to describe its final state.
        return QStringLiteral("Created: ") + describe(readBack(*repository, created), true);
      }};
}

// Changes only the fields passed, all in one step. The reply lists what was changed and,
// separately, a time that could not be given, so a partly applied edit is visible to the caller.
McpTool updateTask(Repository repository) {
  return McpTool{
      QStringLiteral("update_task"),
      QStringLiteral("Change an existing task. Only the fields you pass are touched, so this is "
                     "safe for a single edit such as moving a time or raising a priority."),
      ToolSchema::object({{"id", property("string", "The task id.")},
                          {"title", property("string", "New title.")},
                          {"start", property("string", "New ISO 8601 local start.")},
                          {"end", property("string", "New ISO 8601 local end.")},
                          {"notes", property("string", "Replacement body text.")},
                          {"priority", priorityProperty("New priority.")}},
                         {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = requireBlock(*repository, args);
        const auto title = optionalString(args, "title");
        const auto start = optionalDate(args, "start");
        const auto end = optionalDate(args, "end");
        const auto notes = optionalString(args, "notes");
        const auto priority = optionalPriority(args);
        // Start and end count as one change because a single resizeBlock call stores both. Title,
        // start and end together make asked 2, not 3, and so get the combined label.
        const bool newTime = start || end;
        const int asked = int(title.has_value()) + int(newTime) + int(notes.has_value()) +
                          int(priority.has_value());
        if (asked == 0) {
          throw RpcInvalidParams(QStringLiteral(
              "Nothing to change — pass at least one of title, start, end, notes or priority."));
        }
        // A missing end of the span comes from the stored task, so moving only the start changes
        // the length: 09:00 to 10:00 with a new start of 09:30 becomes 09:30 to 10:00. A new start
        // of 11:00 would give 11:00 to 10:00, which is why the merged pair is what gets checked,
        // not the arguments alone.
        const QDateTime from = start.value_or(task.start);
        const QDateTime until = end.value_or(task.end);
        if (newTime) requireSpan(from, until);

        // Both lists are filled inside the step and read after it to word the reply.
        QStringList changed;
        QStringList unchanged;
        // One change keeps the label of its own operation; several undo together as one edit.
        const QString label = asked > 1 ? QStringLiteral("Edit block") : QString();
        okOrThrow(repository->step(label, [&](WriteStep&) -> Status {
          if (title) {
            okOrThrow(repository->fields().setTitle(task.id, *title));
            changed << QStringLiteral("title");
          }
          if (newTime) {
            // There are three outcomes: an error throws and ends the step, true means the new time
            // was stored, and false means no lane was free. False isn't treated as a failure, so
            // the title, notes and priority of the same call still go through.
            if (valueOrThrow(repository->moves().resizeBlock(task.id, from, until))) {
              changed << QStringLiteral("time");
            } else {
              unchanged << QStringLiteral("time (every lane already has a task then)");
            }
          }
          if (notes) {
            okOrThrow(repository->fields().setDescription(task.id, *notes));
            changed << QStringLiteral("notes");
          }
          if (priority) {
            okOrThrow(repository->fields().setPriority(task.id, *priority));
            changed << QStringLiteral("priority");
          }
          return Status::success();
        }));
        // Reading back after the step makes the line show the stored time, which is still the old
        // one when the move found no lane.
        const QString line = describe(readBack(*repository, task), true);
        const QString suffix = unchanged.isEmpty() ? QString()
                                                   : QStringLiteral(" Not changed: ") +
                                                         unchanged.join(QStringLiteral(", ")) + '.';
        if (!changed.isEmpty()) {
          return QStringLiteral("Updated ") + changed.join(QStringLiteral(", ")) +
                 QStringLiteral(": ") + line + suffix;
        }
        // Reached only when a new time was the sole change asked for and no lane was free, since
        // the other fields either succeed or throw.
        return QStringLiteral("Nothing updated.") + suffix + QLatin1Char(' ') + line;
      }};
}

// One tool covers both directions: reopen set to true takes the early return, and leaving it out
// or passing false completes the task. A single call never does both.
McpTool completeTask(Repository repository) {
  return McpTool{
      QStringLiteral("complete_task"),
      QStringLiteral("Mark a task finished. Use reopen=true to undo that."),
      ToolSchema::object(
          {{"id", property("string", "The task id.")},
           {"reopen", property("boolean", "true to move a finished task back to upcoming.")}},
          {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = requireBlock(*repository, args);
        if (optionalBool(args, "reopen").value_or(false)) {
          okOrThrow(repository->completion().reopen(task.id));
          return QStringLiteral("Reopened \"%1\".").arg(task.title);
        }
        okOrThrow(repository->completion().complete(task.id));
        return QStringLiteral("Completed \"%1\".").arg(task.title);
      }};
}

McpTool deleteTask(Repository repository) {
  return McpTool{
      QStringLiteral("delete_task"),
      QStringLiteral("Remove a task. This is reversible from the app's undo, but ask the person "
                     "first unless they clearly asked for the deletion."),
      ToolSchema::object({{"id", property("string", "The task id.")}}, {"id"}),
      McpToolAccess::changes, [repository](const Json& args) {
        // The task is read before the deletion because the reply still needs its title afterwards.
        const TaskBlock task = requireBlock(*repository, args);
        okOrThrow(repository->trash().deleteBlock(task.id));
        return QStringLiteral("Deleted \"%1\".").arg(task.title);
      }};
}

// Replaces the whole list in one write. The steps are parsed completely before the store is
// called, so a bad third entry leaves the existing checklist as it was.
McpTool setChecklist(Repository repository) {
  // Only "text" is required of a step; one without "done" is stored as not ticked.
  Json step = ToolSchema::object({{"text", property("string", "What the step says.")},
                                  {"done", property("boolean", "Whether it is already ticked.")}},
                                 {"text"});
  Json items = ToolSchema::array(std::move(step), "The steps, in order.");
  return McpTool{
      QStringLiteral("set_checklist"),
      QStringLiteral("Replace a task's checklist with the given steps. Read the task first with "
                     "get_task if you mean to add to an existing list rather than overwrite it."),
      ToolSchema::object({{"id", property("string", "The task id.")}, {"items", items}},
                         {"id", "items"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = requireBlock(*repository, args);
        const auto found = args.find("items");
        if (found == args.end() || !found->is_array()) {
          throw RpcInvalidParams(QStringLiteral("items must be an array"));
        }
        QList<ChecklistItem> steps;
        // The index appears in the error messages counted from zero, so items[0] is the first
        // step. It also becomes part of each step's id.
        for (size_t i = 0; i < found->size(); ++i) {
          const Json& element = (*found)[i];
          if (!element.is_object()) {
            throw RpcInvalidParams(QStringLiteral("items[%1] must be an object").arg(i));
          }
          const auto text = element.find("text");
          // Missing text, text of another type and text of blanks all become an empty string, so
          // the single test below refuses the three cases with the same message.
          const QString trimmed = text != element.end() && text->is_string()
                                      ? fromUtf8(text->get<std::string>()).trimmed()
                                      : QString();
          if (trimmed.isEmpty()) {
            throw RpcInvalidParams(QStringLiteral("items[%1] needs a non-empty \"text\"").arg(i));
          }
          ChecklistItem item;
          // The clock's milliseconds are scaled to microseconds: 1700000000000 becomes
          // 1700000000000000. Several steps can fall in the same millisecond, so the index is
          // appended, giving ids that end in -0, -1 and so on and differ within one call.
          const qint64 micros = repository->clock().now().toMSecsSinceEpoch() * 1000;
          item.id = QStringLiteral("%1-%2").arg(micros).arg(i);
          item.text = trimmed;
          const auto done = element.find("done");
          // The type test must come before get, which throws on a value that isn't a boolean. A
          // "done" given as the string "yes" therefore counts as not ticked.
          item.done = done != element.end() && done->is_boolean() && done->get<bool>();
          steps << item;
        }
        // An empty array gets this far as well and stores an empty list, answered with "Set 0
        // steps".
        okOrThrow(repository->fields().setChecklist(task.id, steps));
        // The title is filled in last, so a title containing %1 or %2 is left as it is by the
        // earlier calls. The plural s is dropped only for exactly one step.
        return QStringLiteral("Set %1 step%2 on \"%3\".")
            .arg(steps.size())
            .arg(steps.size() == 1 ? "" : "s")
            .arg(task.title);
      }};
}

}  // namespace nolvex::CoreTaskTools
