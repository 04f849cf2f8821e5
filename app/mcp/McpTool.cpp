/*
 * Builds a tool's listing entry, and makes reading tools that carry their reader twice: bound to
 * one repository inside the handler, and bare for use over another.
 */
#include "mcp/McpTool.h"

#include "mcp/McpToolHints.h"

namespace nolvex {

Json McpTool::toJson() const {
  Json out = Json::object();
  out["name"] = toUtf8(name);
  out["title"] = toUtf8(McpToolHints::titleOf(name));
  out["description"] = toUtf8(description);
  out["inputSchema"] = inputSchema;
  out["annotations"] = McpToolHints::of(name, readsOnly());
  return out;
}

McpTool readingTool(QString name, QString description, Json inputSchema,
                    std::shared_ptr<TaskRepository> repository, McpToolReader reader) {
  // The handler takes a copy of the reader, since the original is still to be moved into its own
  // field.
  McpTool tool{std::move(name), std::move(description), std::move(inputSchema),
               McpToolAccess::reads,
               [repository = std::move(repository), reader](const Json& args) {
                 return reader(args, *repository);
               }};
  tool.reader = std::move(reader);
  return tool;
}

}  // namespace nolvex
