/*
 * Converts stored tool server connections, and the tool descriptions nested in them, to and from
 * JSON. decodeAll reads the list and each connection reads its own tools; an entry lacking a
 * required text yields none and is skipped without harming its neighbours. No fault list is taken,
 * so skipped entries are not reported.
 */
#include "models/companion/McpServerConnection.h"

#include "models/companion/StoredJson.h"

namespace nolvex {

std::optional<McpRemoteToolSchema> McpRemoteToolSchema::fromJson(const Json& value) {
  const Json* name = storedMember(value, "name");
  if (!name || isBlankText(*name)) return std::nullopt;
  const Json* schema = storedMember(value, "inputSchema");
  // A schema of the wrong type is replaced like a missing one, which keeps inputSchema an object.
  return McpRemoteToolSchema{
      storedText(*name), textMember(value, "description").value_or(QString()),
      schema && schema->is_object() ? *schema
                                    : Json{{"type", "object"}, {"properties", Json::object()}}};
}

Json McpRemoteToolSchema::toJson() const {
  Json json = Json::object();
  json["name"] = toUtf8(name);
  json["description"] = toUtf8(description);
  json["inputSchema"] = inputSchema;
  return json;
}

std::optional<McpServerConnection> McpServerConnection::fromJson(const Json& value) {
  const Json* name = storedMember(value, "n");
  const Json* u = storedMember(value, "u");
  if (!name || isBlankText(*name) || !u || isBlankText(*u)) return std::nullopt;
  McpServerConnection connection{storedText(*name), storedText(*u), textMember(value, "t"), {}};
  // Tools are optional: a connection without any readable tool is still kept, with an empty list.
  if (const Json* tools = storedMember(value, "tools")) {
    connection.tools = decodeList<McpRemoteToolSchema>(*tools, McpRemoteToolSchema::fromJson);
  }
  return connection;
}

Json McpServerConnection::toJson() const {
  Json json = Json::object();
  json["n"] = toUtf8(name);
  json["u"] = toUtf8(u);
  // Left out when unset, so unset stays distinct from an empty text.
  if (t) json["t"] = toUtf8(*t);
  json["tools"] = encodeList(tools);
  return json;
}

namespace McpConnections {

McpServerConnectionList decodeAll(const Json& value) {
  return decodeList<McpServerConnection>(value, McpServerConnection::fromJson);
}

Json encodeAll(const McpServerConnectionList& connections) {
  return encodeList(connections);
}

}  // namespace McpConnections

}  // namespace nolvex
