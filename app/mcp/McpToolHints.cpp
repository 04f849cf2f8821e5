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
  if (parts.size() >= 2 && parts.first() == QLatin1String("bulk")) return parts.at(1);
  return parts.first();
}

bool readOnly(const QString& name) {
  static const QStringList kReadOnlyNames = {"suggest_energy_order", "resolve_saved_selection",
                                             "build_pack_from"};
  static const QStringList kReadVerbs = {"get", "list", "search"};
  return kReadOnlyNames.contains(name) || kReadVerbs.contains(verbOf(name));
}

bool destructive(const QString& name) {
  static const QStringList kDestructiveVerbs = {"delete", "remove", "purge", "empty", "discard",
                                                "cut",    "detach", "reset", "cancel"};
  return !readOnly(name) && kDestructiveVerbs.contains(verbOf(name));
}

Json of(const QString& name) {
  Json out = Json::object();
  out["title"] = toUtf8(titleOf(name));
  out["readOnlyHint"] = readOnly(name);
  if (!readOnly(name)) {
    out["destructiveHint"] = destructive(name);
    out["idempotentHint"] = verbOf(name) == QLatin1String("set");
  }
  out["openWorldHint"] = false;
  return out;
}

}  // namespace nolvex::McpToolHints
