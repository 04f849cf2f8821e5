#pragma once
// The title and behaviour annotations of a tool, derived from nothing but its name.

#include <QString>

#include "core/Json.h"

namespace nolvex::McpToolHints {

// "list_tasks" → "List tasks"; a name of only underscores and blanks stays as it is.
QString titleOf(const QString& name);
// The annotations object: title, readOnlyHint, destructiveHint and idempotentHint for tools that
// change something, openWorldHint.
Json of(const QString& name);
bool readOnly(const QString& name);
bool destructive(const QString& name);
// The name's first word, or its second when the first is "bulk".
QString verbOf(const QString& name);

}  // namespace nolvex::McpToolHints
