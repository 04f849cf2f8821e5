#pragma once
// The title and behaviour annotations of a tool, derived from its name and whether it only reads.

#include <QString>

#include "core/Json.h"

namespace nolvex::McpToolHints {

// "list_tasks" → "List tasks"; a name of only underscores and blanks stays as it is.
QString titleOf(const QString& name);
// The annotations object: title, readOnlyHint, destructiveHint and idempotentHint for tools that
// change something, openWorldHint.
Json of(const QString& name, bool readOnly);
// Whether a tool that changes something may remove or end what it names, by its verb.
bool destructive(const QString& name);
// The name's first word, or its second when the first is "bulk".
QString verbOf(const QString& name);

}  // namespace nolvex::McpToolHints
