/*
 * Derives what agents are told about a tool from its name alone, plus the read-only flag: the
 * words give the title, and the verb decides the two hints on changes.
 */
#include "mcp/McpToolHints.h"

#include <QStringList>

namespace nolvex::McpToolHints {

QString titleOf(const QString& name) {
  const QString spaced = QString(name).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
  if (spaced.isEmpty()) return name;
  return spaced.left(1).toUpper() + spaced.mid(1);
}

QString verbOf(const QString& name) {
  const QStringList parts = name.split(QLatin1Char('_'));
  // "bulk_delete_tasks" gives "delete", while a bare "bulk" has no second part and is returned
  // itself.
  if (parts.size() >= 2 && parts.first() == QLatin1String("bulk")) return parts.at(1);
  return parts.first();
}

bool destructive(const QString& name) {
  // The verb must match whole and in lower case, so "deleted_items" is not destructive.
  static const QStringList kDestructiveVerbs = {"delete", "remove", "purge", "empty", "discard",
                                                "cut",    "detach", "reset", "cancel"};
  return kDestructiveVerbs.contains(verbOf(name));
}

Json of(const QString& name, bool readOnly) {
  Json out = Json::object();
  out["title"] = toUtf8(titleOf(name));
  out["readOnlyHint"] = readOnly;
  if (!readOnly) {
    out["destructiveHint"] = destructive(name);
    out["idempotentHint"] = verbOf(name) == QLatin1String("set");
  }
  out["openWorldHint"] = false;
  return out;
}

}  // namespace nolvex::McpToolHints
