#pragma once
// One tool of the tool server: its name, description, argument schema and handler.

#include <QString>
#include <functional>

#include "core/Json.h"

namespace nolvex {

// Runs a tool over its argument object (never absent: {} when the client sent none) and answers
// the reply text. Throws RpcInvalidParams to refuse bad input; anything else is an internal error.
using McpToolHandler = std::function<QString(const Json& arguments)>;

struct McpTool {
  QString name;
  QString description;
  Json inputSchema;
  McpToolHandler handler;

  // The tool's entry in "tools/list": name, title, description, inputSchema, annotations.
  Json toJson() const;
};

}  // namespace nolvex
