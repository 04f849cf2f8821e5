/*
 * Checks the JSON-RPC layer without HTTP: a parsed message goes into McpServer::handle(), and the
 * reply, if there is one, is compared as exact compact text. The fixture's tools cover the ways a
 * call can end: a normal result, a refusal because of bad arguments, and an exception from inside
 * the tool. As whole texts are compared, the order of members in a reply is part of what is held
 * fixed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "mcp/McpServer.h"
#include "mcp/RpcInvalidParams.h"
#include "mcp/ToolArgs.h"

namespace nolvex {
namespace {

// Dispatches one JSON text and answers the reply's compact text, or "(none)".
class McpServerTest : public ::testing::Test {
 protected:
  // Parsing happens here, before handle(), so messages must be valid JSON; text that does not
  // parse is covered by the HTTP server's tests.
  std::string reply(std::string_view message) const {
    const std::optional<Json> out = server.handle(Json::parse(message));
    return out ? dumpJsonUtf8(*out) : "(none)";
  }

  // Counts the runs of get_echo, so that a test can prove a message did not reach the tool even
  // when there is no reply to look at.
  int runs = 0;
  McpServer server{{
      McpTool{"get_echo", "Echoes its arguments.", Json{{"type", "object"}}, McpToolAccess::reads,
              [this](const Json& args) {
                ++runs;
                return dumpJson(args);
              }},
      McpTool{"set_title", "Needs a title.", Json{{"type", "object"}}, McpToolAccess::changes,
              [](const Json& args) { return requiredString(args, "title"); }},
      McpTool{"delete_everything", "Fails inside.", Json{{"type", "object"}},
              McpToolAccess::changes,
              [](const Json&) -> QString { throw std::runtime_error("disk unplugged"); }},
  }};
};

// The id comes back with its type and form intact: "7" stays a string and 2.0 does not become 2. A
// missing or different "jsonrpc" value is accepted, and the reply still says "2.0".
TEST_F(McpServerTest, AnswersRequestsWithTheirIdsExactly) {
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {R"({"jsonrpc":"2.0","id":1,"method":"ping"})", R"({"jsonrpc":"2.0","id":1,"result":{}})"},
      {R"({"method":"ping","id":7})", R"({"jsonrpc":"2.0","id":7,"result":{}})"},
      {R"({"jsonrpc":"1.0","id":"7","method":"ping"})",
       R"({"jsonrpc":"2.0","id":"7","result":{}})"},
      {R"({"id":1.5,"method":"ping"})", R"({"jsonrpc":"2.0","id":1.5,"result":{}})"},
      {R"({"id":2.0,"method":"ping"})", R"({"jsonrpc":"2.0","id":2.0,"result":{}})"},
      {R"({"id":-3,"method":"ping","params":[1]})", R"({"jsonrpc":"2.0","id":-3,"result":{}})"},
      {R"({"id":1,"method":"resources/list"})",
       R"({"jsonrpc":"2.0","id":1,"result":{"resources":[]}})"},
      {R"({"id":1,"method":"prompts/list"})",
       R"({"jsonrpc":"2.0","id":1,"result":{"prompts":[]}})"},
  };
  for (const auto& [message, expected] : cases) EXPECT_EQ(reply(message), expected) << message;
}

// A message without a usable method is an error with a null id, even where it carried id 1. A
// message with a method but no string or number as id counts as a notification, so true, null, an
// array or an object as id gets no reply.
TEST_F(McpServerTest, RefusesWhatIsNotARequestAndIgnoresNotifications) {
  const std::string invalid =
      R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Not a valid JSON-RPC 2.0 request"}})";
  for (std::string_view message :
       {"[]", "[{\"id\":1,\"method\":\"ping\"}]", "5", "\"ping\"", "null",
        R"({"id":1,"method":""})", R"({"id":1,"method":5})", R"({"id":1})"})
    EXPECT_EQ(reply(message), invalid) << message;

  for (std::string_view message :
       {R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
        R"({"id":true,"method":"ping"})", R"({"id":null,"method":"ping"})",
        R"({"id":[1],"method":"ping"})", R"({"id":{},"method":"ping"})",
        R"({"method":"tools/call","params":{"name":"get_echo"}})"})
    EXPECT_EQ(reply(message), "(none)") << message;
  // The last message above calls get_echo without an id. It must not run the tool, not merely stay
  // unanswered.
  EXPECT_EQ(runs, 0);
}

// Method names are case-sensitive: "Ping" is unknown although "ping" works.
TEST_F(McpServerTest, NamesUnknownMethodsAsSent) {
  for (std::string_view method : {"Ping", "resources/read", "prompts/get", "logging/setLevel"}) {
    const std::string message = R"({"id":4,"method":")" + std::string(method) + "\"}";
    EXPECT_EQ(reply(message),
              R"({"jsonrpc":"2.0","id":4,"error":{"code":-32601,"message":"Unknown method: )" +
                  std::string(method) + "\"}}");
  }
}

TEST_F(McpServerTest, InitializeEchoesOnlyKnownProtocolVersions) {
  // Starts with the quote that closes the version string, so each expected text is the version
  // followed by this tail.
  const std::string tail =
      R"(","capabilities":{"tools":{"listChanged":false}},"serverInfo":{"name":"nolvex","version":"1.0.0"}}})";
  EXPECT_EQ(reply(R"({"id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05"}})"),
            R"({"jsonrpc":"2.0","id":1,"result":{"protocolVersion":"2024-11-05)" + tail);
  EXPECT_EQ(reply(R"({"id":1,"method":"initialize","params":{"protocolVersion":"2025-03-26"}})"),
            R"({"jsonrpc":"2.0","id":1,"result":{"protocolVersion":"2025-03-26)" + tail);
  // An unknown version, one that is not a string and a missing one all fall back to 2025-06-18
  // instead of an error.
  for (std::string_view message :
       {R"({"id":1,"method":"initialize","params":{"protocolVersion":"1999-01-01"}})",
        R"({"id":1,"method":"initialize","params":{"protocolVersion":20241105}})",
        R"({"id":1,"method":"initialize"})"})
    EXPECT_EQ(reply(message),
              R"({"jsonrpc":"2.0","id":1,"result":{"protocolVersion":"2025-06-18)" + tail);
}

TEST_F(McpServerTest, ListsToolsInOrderWithTitlesAndAnnotations) {
  // The cursor is ignored: the full list comes back.
  const Json result =
      server.handle(Json::parse(R"({"id":1,"method":"tools/list","params":{"cursor":"x"}})"))
          ->at("result");
  // "tools" is the only member, so a client is not told of a further page.
  ASSERT_EQ(result.size(), 1u);
  ASSERT_EQ(result["tools"].size(), 3u);
  // The title is made from the name, with the underscore as a space and a capital first letter:
  // get_echo becomes "Get echo". A tool that only reads carries no destructive or idempotent hint.
  EXPECT_EQ(
      result["tools"][0].dump(),
      R"({"name":"get_echo","title":"Get echo","description":"Echoes its arguments.","inputSchema":{"type":"object"},)"
      R"("annotations":{"title":"Get echo","readOnlyHint":true,"openWorldHint":false}})");
  EXPECT_EQ(result["tools"][1]["name"], "set_title");
  EXPECT_EQ(
      result["tools"][2]["annotations"].dump(),
      R"({"title":"Delete everything","readOnlyHint":false,"destructiveHint":true,"idempotentHint":false,"openWorldHint":false})");
}

TEST_F(McpServerTest, CallsToolsAndSeparatesRefusalsFromFailures) {
  // The arguments reach the tool in the order sent, b before a, not sorted by key.
  EXPECT_EQ(
      reply(
          R"({"id":1,"method":"tools/call","params":{"name":"get_echo","arguments":{"b":2,"a":1}}})"),
      R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"{\"b\":2,\"a\":1}"}],"isError":false}})");
  // Missing arguments, an array and null all reach the tool as an empty object, so a handler can
  // count on getting an object.
  for (std::string_view noArguments :
       {R"({"id":1,"method":"tools/call","params":{"name":"get_echo"}})",
        R"({"id":1,"method":"tools/call","params":{"name":"get_echo","arguments":[1,2]}})",
        R"({"id":1,"method":"tools/call","params":{"name":"get_echo","arguments":null}})"})
    EXPECT_EQ(
        reply(noArguments),
        R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"{}"}],"isError":false}})");

  // A refused argument is a result with isError true, which the calling agent can read and
  // correct. A title of one space counts as empty.
  EXPECT_EQ(
      reply(
          R"({"id":1,"method":"tools/call","params":{"name":"set_title","arguments":{"title":" "}}})"),
      R"({"jsonrpc":"2.0","id":1,"result":{"content":[{"type":"text","text":"\"title\" is required and must be a non-empty string"}],"isError":true}})");
  // Any other exception becomes a JSON-RPC error with the exception's text, and does not leave
  // handle().
  EXPECT_EQ(
      reply(R"({"id":1,"method":"tools/call","params":{"name":"delete_everything"}})"),
      R"({"jsonrpc":"2.0","id":1,"error":{"code":-32603,"message":"Internal error: disk unplugged"}})");
  EXPECT_EQ(
      reply(R"({"id":1,"method":"tools/call","params":{"name":5}})"),
      R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"tools/call needs a \"name\""}})");
  // The lookup is case-sensitive, and the message lists the tools in the order they were
  // registered.
  EXPECT_EQ(
      reply(R"({"id":1,"method":"tools/call","params":{"name":"get_Echo"}})"),
      R"({"jsonrpc":"2.0","id":1,"error":{"code":-32602,"message":"No tool named \"get_Echo\". Available: get_echo, set_title, delete_everything"}})");
}

// The name contains %1, the placeholder that QString::arg() fills. A message built with chained
// arg() calls would replace it with the tool list, so the name must come back unchanged.
TEST(McpServerEmptyTest, AnUnknownToolOnAnEmptyServerListsNothing) {
  const McpServer server({});
  EXPECT_EQ(
      dumpJsonUtf8(*server.handle(
          Json::parse(R"({"id":"x","method":"tools/call","params":{"name":"a%1"}})"))),
      R"({"jsonrpc":"2.0","id":"x","error":{"code":-32602,"message":"No tool named \"a%1\". Available: "}})");
  EXPECT_EQ(dumpJsonUtf8(*server.handle(Json::parse(R"({"id":1,"method":"tools/list"})"))),
            R"({"jsonrpc":"2.0","id":1,"result":{"tools":[]}})");
}

}  // namespace
}  // namespace nolvex
