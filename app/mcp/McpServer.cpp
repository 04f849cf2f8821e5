/*
 * Answers JSON-RPC messages from a list of tools. The sink form of handle runs tools that have a
 * waitingHandler and may answer later; it passes everything else to the returning form, which
 * dispatches by method name and turns exceptions into error replies. A tool that refuses its
 * arguments yields an ordinary result marked isError, while an unknown method or tool yields a
 * JSON-RPC error.
 */
#include "mcp/McpServer.h"

#include <QStringList>
#include <array>
#include <memory>
#include <stdexcept>

#include "mcp/RpcInvalidParams.h"

namespace nolvex {
namespace {

// The first entry is the fallback that initialize offers when the client asks for a version not
// listed here.
constexpr std::array<const char*, 3> kProtocolVersions = {"2025-06-18", "2025-03-26", "2024-11-05"};

// The method a request named that the server does not know.
class MethodNotFound : public std::runtime_error {
 public:
  explicit MethodNotFound(const QString& method)
      : std::runtime_error(method.toStdString()), method_(method) {}
  const QString& method() const { return method_; }

 private:
  QString method_;
};

Json textResult(const QString& text, bool isError) {
  Json content = Json::object();
  content["type"] = "text";
  content["text"] = toUtf8(text);
  Json out = Json::object();
  out["content"] = Json::array({content});
  out["isError"] = isError;
  return out;
}

}  // namespace

McpServer::McpServer(std::vector<McpTool> tools) : tools_(std::move(tools)) {}

std::optional<Json> McpServer::handle(const Json& message) const {
  const std::optional<RpcRequest> request = parseRpcRequest(message);
  if (!request) {
    return rpcErrorReply(std::nullopt, RpcErrorCode::kInvalidRequest,
                         QStringLiteral("Not a valid JSON-RPC 2.0 request"));
  }
  // A message without an id is a notification: it gets no reply, and it is not dispatched either,
  // so a tools/call without an id runs no tool.
  if (!request->id) return std::nullopt;
  try {
    return RpcResponse{.id = request->id, .result = dispatch(*request), .error = std::nullopt}
        .toJson();
  } catch (const RpcInvalidParams& e) {
    // Reached when tools/call lacks a name or names an unknown tool; what a tool's own handler
    // throws of this type is caught in callTool.
    return rpcErrorReply(request->id, RpcErrorCode::kInvalidParams, e.message());
  } catch (const MethodNotFound& e) {
    // This clause has to precede the std::exception one, which would also catch MethodNotFound and
    // report an internal error.
    return rpcErrorReply(request->id, RpcErrorCode::kMethodNotFound,
                         QStringLiteral("Unknown method: ") + e.method());
  } catch (const std::exception& e) {
    return rpcErrorReply(request->id, RpcErrorCode::kInternalError,
                         QStringLiteral("Internal error: ") + QString::fromUtf8(e.what()));
  } catch (...) {
    return rpcErrorReply(request->id, RpcErrorCode::kInternalError,
                         QStringLiteral("Internal error: unknown failure"));
  }
}

void McpServer::handle(const Json& message, ReplySink sink) const {
  const std::optional<RpcRequest> request = parseRpcRequest(message);
  // Null covers an invalid message, a notification, another method, an unknown tool and a tool
  // without a waitingHandler; the returning form decides the reply for all of these.
  const McpTool* tool = request && request->id ? waitingToolOf(*request) : nullptr;
  if (!tool) {
    sink(handle(message));
    return;
  }
  // Copied, like the sink in the lambda below, because finish may be called after this function
  // has returned and the request is gone.
  const Json id = *request->id;
  const auto arguments = request->params.find("arguments");
  const Json args =
      arguments != request->params.end() && arguments->is_object() ? *arguments : Json::object();
  // Shared by every copy of finish, so the first answer wins: a handler that answers and then
  // throws still sends one reply.
  auto answered = std::make_shared<bool>(false);
  const McpToolFinish finish = [id, sink, answered](const McpToolOutcome& outcome) {
    if (*answered) return;
    *answered = true;
    // A failure becomes a JSON-RPC error, whereas a refusal goes out below as a result with
    // isError true, for the caller to read as the tool's answer.
    if (outcome.kind == McpToolOutcome::Kind::failure) {
      sink(rpcErrorReply(id, RpcErrorCode::kInternalError,
                         QStringLiteral("Internal error: ") + outcome.text));
      return;
    }
    sink(RpcResponse{
        .id = id,
        .result = textResult(outcome.text, outcome.kind == McpToolOutcome::Kind::refusal),
        .error = std::nullopt}
             .toJson());
  };
  try {
    tool->waitingHandler(args, finish);
  } catch (const RpcInvalidParams& e) {
    // Rejected arguments count as a refusal, matching what callTool does for tools that answer
    // directly.
    finish({McpToolOutcome::Kind::refusal, e.message()});
  } catch (const std::exception& e) {
    finish({McpToolOutcome::Kind::failure, QString::fromUtf8(e.what())});
  } catch (...) {
    finish({McpToolOutcome::Kind::failure, QStringLiteral("unknown failure")});
  }
}

const McpTool* McpServer::waitingToolOf(const RpcRequest& request) const {
  if (request.method != QLatin1String("tools/call")) return nullptr;
  const auto name = request.params.find("name");
  // A missing or non-string name is not reported here; null sends the request on to callTool,
  // which throws for it.
  if (name == request.params.end() || !name->is_string()) return nullptr;
  const McpTool* tool = toolNamed(fromUtf8(name->get_ref<const std::string&>()));
  // A tool with both handlers is served by its waitingHandler when the sink form is used.
  return tool && tool->waitingHandler ? tool : nullptr;
}

Json McpServer::dispatch(const RpcRequest& request) const {
  const QString& method = request.method;
  if (method == QLatin1String("initialize")) return initialize(request.params);
  if (method == QLatin1String("tools/list")) return listTools();
  if (method == QLatin1String("tools/call")) return callTool(request.params);
  // Resources and prompts are answered with empty lists, so a client that asks for them gets no
  // unknown-method error.
  if (method == QLatin1String("resources/list")) return Json{{"resources", Json::array()}};
  if (method == QLatin1String("prompts/list")) return Json{{"prompts", Json::array()}};
  if (method == QLatin1String("ping")) return Json::object();
  throw MethodNotFound(method);
}

Json McpServer::initialize(const Json& params) const {
  std::string version = kProtocolVersions.front();
  const auto asked = params.find("protocolVersion");
  if (asked != params.end() && asked->is_string()) {
    for (const char* known : kProtocolVersions) {
      // A known version is echoed: "2025-03-26" gets "2025-03-26", while an unlisted or absent one
      // keeps "2025-06-18".
      if (asked->get_ref<const std::string&>() == known) version = known;
    }
  }
  Json out = Json::object();
  out["protocolVersion"] = version;
  // Tells the client to expect no notices of a changed tool list.
  out["capabilities"] = Json{{"tools", Json{{"listChanged", false}}}};
  out["serverInfo"] = Json{{"name", "nolvex"}, {"version", "1.0.0"}};
  return out;
}

Json McpServer::listTools() const {
  Json list = Json::array();
  for (const McpTool& tool : tools_) list.push_back(tool.toJson());
  return Json{{"tools", std::move(list)}};
}

const McpTool* McpServer::toolNamed(const QString& name) const {
  // A later tool of the same name wins, as when the list is read into a map in order.
  const McpTool* found = nullptr;
  for (const McpTool& tool : tools_) {
    if (tool.name == name) found = &tool;
  }
  return found;
}

Json McpServer::callTool(const Json& params) const {
  const auto name = params.find("name");
  if (name == params.end() || !name->is_string())
    throw RpcInvalidParams(QStringLiteral("tools/call needs a \"name\""));
  const QString toolName = fromUtf8(name->get_ref<const std::string&>());
  const McpTool* tool = toolNamed(toolName);
  if (!tool) {
    QStringList names;
    for (const McpTool& each : tools_) names << each.name;
    // Both values go into a single arg call, so a "%2" inside the requested name is not replaced
    // by the list.
    throw RpcInvalidParams(QStringLiteral("No tool named \"%1\". Available: %2")
                               .arg(toolName, names.join(QStringLiteral(", "))));
  }
  const auto arguments = params.find("arguments");
  // A static object lets args be a reference in both cases, without copying the arguments.
  // Arguments that are absent or not an object count as empty.
  static const Json kNoArguments = Json::object();
  const Json& args =
      arguments != params.end() && arguments->is_object() ? *arguments : kNoArguments;
  // A tool that waits cannot answer within one turn; the sink form of handle serves it.
  if (!tool->handler) throw std::runtime_error("the tool answers only through a reply sink");
  // Only RpcInvalidParams is turned into a result here; other exceptions pass up to handle and
  // become internal errors.
  try {
    return textResult(tool->handler(args), false);
  } catch (const RpcInvalidParams& e) {
    return textResult(e.message(), true);
  }
}

}  // namespace nolvex
