/*
 * Turns decoded JSON into a checked RpcRequest, and replies or errors back into JSON.
 */
#include "mcp/JsonRpc.h"

namespace nolvex {

Json RpcFailure::toJson() const {
  return Json{{"code", code}, {"message", toUtf8(message)}};
}

Json RpcResponse::toJson() const {
  Json out = Json::object();
  out["jsonrpc"] = "2.0";
  // A reply without an id still carries the key, as null.
  out["id"] = id.value_or(Json());
  // An error wins when both are set, so a reply never holds both keys.
  if (error) {
    out["error"] = error->toJson();
  } else {
    out["result"] = result.value_or(Json::object());
  }
  return out;
}

Json rpcErrorReply(std::optional<Json> id, qint64 code, QString message) {
  return RpcResponse{.id = std::move(id),
                     .result = std::nullopt,
                     .error = RpcFailure{.code = code, .message = std::move(message), .data = {}}}
      .toJson();
}

std::optional<RpcRequest> parseRpcRequest(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto method = value.find("method");
  if (method == value.end() || !method->is_string() ||
      method->get_ref<const std::string&>().empty())
    return std::nullopt;

  RpcRequest request;
  request.method = fromUtf8(method->get_ref<const std::string&>());
  const auto id = value.find("id");
  // An id of any other type, null included, counts as absent, which makes the request a
  // notification. The value is kept as sent: "7" stays a string and 7 a number.
  if (id != value.end() && (id->is_string() || id->is_number())) request.id = *id;
  const auto params = value.find("params");
  if (params != value.end() && params->is_object()) request.params = *params;
  return request;
}

}  // namespace nolvex
