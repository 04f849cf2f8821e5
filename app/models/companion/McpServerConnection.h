#pragma once
// A stored connection to an outside tool server and the tools it offers; read, kept and written
// back, never used. Its address and "t" may hold secrets, so they are never printed or shown.

#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct McpRemoteToolSchema {
  QString name;
  QString description;
  Json inputSchema;  // an object

  // None without a non-blank name; a missing schema becomes an object without properties.
  static std::optional<McpRemoteToolSchema> fromJson(const Json& value);
  Json toJson() const;

  bool operator==(const McpRemoteToolSchema&) const = default;
};

struct McpServerConnection {
  QString name;
  QString u;
  std::optional<QString> t;
  QList<McpRemoteToolSchema> tools;

  // None without a non-blank "n" and a non-blank "u".
  static std::optional<McpServerConnection> fromJson(const Json& value);
  Json toJson() const;

  bool operator==(const McpServerConnection&) const = default;
};

using McpServerConnectionList = QList<McpServerConnection>;

namespace McpConnections {

// Only a JSON list is read (a text holding one is not); unreadable entries are skipped.
McpServerConnectionList decodeAll(const Json& value);
Json encodeAll(const McpServerConnectionList& connections);

}  // namespace McpConnections

}  // namespace nolvex
