/*
 * Pins the JSON an RpcResponse turns into and what parseRpcRequest keeps of a request; whole dumps
 * are compared, so key order counts too.
 */
#include <gtest/gtest.h>

#include "mcp/JsonRpc.h"

namespace nolvex {
namespace {

TEST(JsonRpcTest, RepliesCarryEitherResultOrErrorNeverTheErrorData) {
  EXPECT_EQ(RpcResponse{}.toJson().dump(), R"({"jsonrpc":"2.0","id":null,"result":{}})");
  // Result and error are both set here: the error wins, and its data stays out of the reply.
  const RpcResponse failed{
      .id = Json("q"),
      .result = Json::array(),
      .error = RpcFailure{
          .code = -32603, .message = "Internal error: x", .data = Json{{"secret", "kept"}}}};
  EXPECT_EQ(failed.toJson().dump(),
            R"({"jsonrpc":"2.0","id":"q","error":{"code":-32603,"message":"Internal error: x"}})");
}

TEST(JsonRpcTest, ParsesParamsOnlyFromAnObjectAndKeepsTheMethodUntrimmed) {
  const auto request =
      parseRpcRequest(Json::parse(R"({"id":1,"method":" ping ","params":{"b":1,"a":[2]},"x":0})"));
  ASSERT_TRUE(request);
  EXPECT_EQ(request->method, " ping ");
  // Putting b before a shows that the sender's key order survives.
  EXPECT_EQ(request->params.dump(), R"({"b":1,"a":[2]})");
  EXPECT_EQ(parseRpcRequest(Json::parse(R"({"id":1,"method":"m","params":[1]})"))->params,
            Json::object());
  EXPECT_EQ(parseRpcRequest(Json::parse(R"({"id":1,"method":"m","params":"p"})"))->params,
            Json::object());
  // A boolean id is dropped while the request itself still parses.
  EXPECT_FALSE(parseRpcRequest(Json::parse(R"({"id":false,"method":"m"})"))->id);
}

}  // namespace
}  // namespace nolvex
