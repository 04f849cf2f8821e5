/*
 * Builds the tools through which an agent reads and changes a task's tags and free-form fields.
 * Each builder only returns a name, a description, an argument schema, an access level and a
 * handler; the repository is touched when the handler later runs. Handlers that change a task look
 * it up first, then read the remaining arguments, then write through the repository's field store,
 * and answer with a sentence that uses the title from that lookup. Store results pass through
 * okOrThrow or valueOrThrow before a reply is built.
 */
#include "data/TaskQueries.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"
#include "mcp/tools/LifecycleTools.h"
#include "mcp/tools/TaskToolSupport.h"
#include "mcp/tools/ToolSchema.h"
#include "state/repository/NameCount.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"

namespace nolvex::LifecycleTools {

using ToolSchema::property;

namespace {

Json tagTaskIdProperty() {
  return property("string", "The task id.");
}

Json fieldNameProperty() {
  return property("string", "The field name.");
}

// "<name> (<count>)" per name, or the empty answer when there is none.
QString countedNames(const QList<NameCount>& counts, const QString& none) {
  if (counts.isEmpty()) return none;
  QStringList lines;
  // Names keep the order the caller passed in; nothing is sorted here. Both values go into one arg
  // call, so a name that itself contains "%2" stays as it is. "home" used 3 times gives "home
  // (3)".
  for (const NameCount& used : counts)
    lines << QStringLiteral("%1 (%2)").arg(used.name, QString::number(used.count));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// The handler captures its own copy of the repository handle, because it runs after this function
// has returned and the parameter is gone.
McpTool setTaskTags(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_tags"),
      QStringLiteral("Replace all of a task's tags. Read the task first with get_task if you mean "
                     "to add to the existing set rather than overwrite it."),
      ToolSchema::object(
          {{"id", tagTaskIdProperty()},
           {"tags",
            ToolSchema::array(ToolSchema::ofType("string"),
                              "The complete set of tags. An empty array clears all tags.")}},
          {"id", "tags"}),
      McpToolAccess::changes, [repository](const Json& args) {
        // Looked up before the tags are examined, so an unusable id is reported ahead of a bad
        // "tags".
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        // A dropped argument must not wipe the set: only an explicit [] clears it.
        const auto tags = _optionalStringList(args, "tags");
        // Tests whether there is a list at all, not whether it has entries: a missing "tags" stops
        // here, while [] goes on and clears the set.
        if (!tags) {
          throw RpcInvalidParams(
              QStringLiteral("\"tags\" is required and must be an array of strings"));
        }
        okOrThrow(repository->fields().setTags(task.id, *tags));
        if (tags->isEmpty()) return QStringLiteral("Cleared the tags on \"%1\".").arg(task.title);
        return QStringLiteral("Set tags on \"%1\": %2.").arg(task.title, tags->join(", "));
      }};
}

McpTool addTaskTag(Repository repository) {
  return McpTool{QStringLiteral("add_task_tag"),
                 QStringLiteral("Add one tag to a task, keeping whatever tags it already has."),
                 ToolSchema::object(
                     {{"id", tagTaskIdProperty()}, {"tag", property("string", "The tag to add.")}},
                     {"id", "tag"}),
                 McpToolAccess::changes, [repository](const Json& args) {
                   const TaskBlock task = TaskTools::requireBlock(*repository, args);
                   const QString tag = requiredString(args, "tag");
                   // okOrThrow sits inside the step, so a failed addTag raises there and not after
                   // the step has finished. The lambda holds task and tag by reference and must
                   // not outlive this handler call.
                   TaskTools::writeInOneStep(
                       *repository, [&] { okOrThrow(repository->fields().addTag(task.id, tag)); });
                   return QStringLiteral("Tagged \"%1\" with \"%2\".").arg(task.title, tag);
                 }};
}

McpTool removeTaskTag(Repository repository) {
  return McpTool{
      QStringLiteral("remove_task_tag"), QStringLiteral("Remove one tag from a task."),
      ToolSchema::object(
          {{"id", tagTaskIdProperty()}, {"tag", property("string", "The tag to remove.")}},
          {"id", "tag"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QString tag = requiredString(args, "tag");
        // The result of removeTag is checked within the step, as in addTaskTag. Whether the task
        // carried the tag is not tested here; that case is left to removeTag.
        TaskTools::writeInOneStep(*repository,
                                  [&] { okOrThrow(repository->fields().removeTag(task.id, tag)); });
        return QStringLiteral("Removed the tag \"%1\" from \"%2\".").arg(tag, task.title);
      }};
}

McpTool listTagsInUse(Repository repository) {
  return McpTool{
      QStringLiteral("list_tags_in_use"),
      QStringLiteral("Every tag currently used, with how many tasks carry it, most used first."),
      ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
        // The description promises most used first and countedNames does not sort, so that order
        // has to come from tagsInUse.
        return countedNames(valueOrThrow(repository->fields().tagsInUse()),
                            QStringLiteral("No tags in use."));
      }};
}

McpTool listTasksTagged(Repository repository) {
  return McpTool{QStringLiteral("list_tasks_tagged"),
                 QStringLiteral("List every task carrying a given tag."),
                 ToolSchema::object({{"tag", property("string", "The tag to look for.")}}, {"tag"}),
                 McpToolAccess::reads, [repository](const Json& args) {
                   const QString tag = requiredString(args, "tag");
                   const TaskBlocks tagged = valueOrThrow(repository->fields().tasksTagged(tag));
                   if (tagged.empty()) return QStringLiteral("No tasks tagged \"%1\".").arg(tag);
                   QStringList lines;
                   for (const TaskBlock& task : tagged) lines << listLine(task);
                   return lines.join(QLatin1Char('\n'));
                 }};
}

McpTool setTaskProperty(Repository repository) {
  return McpTool{
      QStringLiteral("set_task_property"),
      QStringLiteral("Set one of a task's free-form fields — a name/value pair the person "
                     "invented for their own use (e.g. \"Budget\" = \"$400\"). An empty value "
                     "removes the field."),
      ToolSchema::object({{"id", tagTaskIdProperty()},
                          {"name", fieldNameProperty()},
                          {"value", property("string", "The field value. Empty removes it.")}},
                         {"id", "name", "value"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QString name = requiredString(args, "name");
        // The extra true sets this apart from the other required strings: an empty value has a
        // meaning here, as the request to remove the field.
        const QString value = requiredString(args, "value", true);
        okOrThrow(repository->fields().setProperty(task.id, name, value));
        // Only picks the wording; the store has already been given the untrimmed value. A value of
        // spaces alone also gets the "Removed" sentence, so this test has to agree with what
        // setProperty treats as empty.
        if (value.trimmed().isEmpty()) {
          return QStringLiteral("Removed the field \"%1\" from \"%2\".").arg(name, task.title);
        }
        return QStringLiteral("Set \"%1\" to \"%2\" on \"%3\".").arg(name, value, task.title);
      }};
}

McpTool removeTaskProperty(Repository repository) {
  return McpTool{
      QStringLiteral("remove_task_property"),
      QStringLiteral("Remove one of a task's free-form fields."),
      ToolSchema::object({{"id", tagTaskIdProperty()}, {"name", fieldNameProperty()}},
                         {"id", "name"}),
      McpToolAccess::changes, [repository](const Json& args) {
        const TaskBlock task = TaskTools::requireBlock(*repository, args);
        const QString name = requiredString(args, "name");
        // The direct way to what setTaskProperty offers through an empty value; both answer with
        // the same sentence, so change them together.
        okOrThrow(repository->fields().removeProperty(task.id, name));
        return QStringLiteral("Removed the field \"%1\" from \"%2\".").arg(name, task.title);
      }};
}

McpTool listPropertiesInUse(Repository repository) {
  return McpTool{QStringLiteral("list_properties_in_use"),
                 QStringLiteral("Every free-form field name currently used, with how many tasks "
                                "carry it, most used first."),
                 ToolSchema::object({}), McpToolAccess::reads, [repository](const Json&) {
                   return countedNames(valueOrThrow(repository->fields().propertyNamesInUse()),
                                       QStringLiteral("No fields in use."));
                 }};
}

}  // namespace nolvex::LifecycleTools
