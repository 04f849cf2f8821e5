#pragma once
// JSON-RPC 2.0 records of the tool server: the parsed request, the reply and its error object.

#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

// The error codes the tool server answers with.
namespace RpcErrorCode {
inline constexpr qint64 kParseError = -32700;
inline constexpr qint64 kInvalidRequest = -32600;
inline constexpr qint64 kMethodNotFound = -32601;
inline constexpr qint64 kInvalidParams = -32602;
inline constexpr qint64 kInternalError = -32603;
}  // namespace RpcErrorCode

struct RpcRequest {
  // A string, integer or real number exactly as sent; absent makes the request a notification.
  std::optional<Json> id;
  QString method;
  // Always an object; empty when the client sent no object "params".
  Json params = Json::object();
};

struct RpcFailure {
  qint64 code = 0;
  QString message;
  // Kept for the server's own use; never written to the wire.
  std::optional<Json> data;

  Json toJson() const;
};

struct RpcResponse {
  std::optional<Json> id;
  std::optional<Json> result;
  std::optional<RpcFailure> error;

  // Keys "jsonrpc", "id", then "error" when set, else "result" ({} when absent).
  Json toJson() const;
};

// The reply with the given id (absent: null) carrying one error.
Json rpcErrorReply(std::optional<Json> id, qint64 code, QString message);

// The request in a decoded message, or nothing when it is not a JSON-RPC request object.
std::optional<RpcRequest> parseRpcRequest(const Json& value);

}  // namespace nolvex
