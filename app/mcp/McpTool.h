#pragma once
// One tool of the tool server: its name, description, argument schema, whether it only reads, and
// its handler.

#include <QString>
#include <functional>
#include <memory>

#include "core/Json.h"

namespace nolvex {

class TaskRepository;

// Runs a tool over its argument object (never absent: {} when the client sent none) and answers
// the reply text. Throws RpcInvalidParams to refuse bad input; anything else is an internal error.
using McpToolHandler = std::function<QString(const Json& arguments)>;

// How a tool that waits before it answers ends its call: once, with the reply, a refusal for the
// agent, or an internal failure.
struct McpToolOutcome {
  enum class Kind { reply, refusal, failure };
  Kind kind = Kind::reply;
  QString text;
};
using McpToolFinish = std::function<void(const McpToolOutcome& outcome)>;
// Starts a tool that waits (for work in a worker) and calls finish once, on the event loop, when
// it is done. Throws RpcInvalidParams, as a handler does, for a refusal found before it waits.
using McpToolWaitingHandler = std::function<void(const Json& arguments, McpToolFinish finish)>;
// Answers a tool that only reads, over the repository given: the planner's own, or a read-only
// twin of it on a worker thread. Throws as a handler does.
using McpToolReader = std::function<QString(const Json& arguments, TaskRepository& repository)>;

// Whether a tool changes the planner: a tool that only reads runs while the planner's file is
// only read, may be answered on a worker, and is announced as read-only to agents.
enum class McpToolAccess { unstated, reads, changes };

struct McpTool {
  QString name;
  QString description;
  Json inputSchema;
  // Stated by every tool; unstated is only what a tool that forgot it gets.
  McpToolAccess access;
  McpToolHandler handler;
  // Set in place of handler by a tool that waits before it answers.
  McpToolWaitingHandler waitingHandler = {};
  // Set beside handler (which answers the same over the planner's repository) by a tool that only
  // reads, so that its calls may be answered on a worker.
  McpToolReader reader = {};

  bool readsOnly() const { return access == McpToolAccess::reads; }
  // The tool's entry in "tools/list": name, title, description, inputSchema, annotations.
  Json toJson() const;
};

// A tool that only reads: its handler runs the reader over `repository`.
McpTool readingTool(QString name, QString description, Json inputSchema,
                    std::shared_ptr<TaskRepository> repository, McpToolReader reader);

}  // namespace nolvex
