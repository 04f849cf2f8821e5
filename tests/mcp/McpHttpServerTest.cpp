/*
 * Pins down how McpHttpServer answers raw HTTP requests: which ones it refuses, with which status
 * and body, and when the connection stays open. The fixture starts a server before each test and
 * stops it afterwards; tests read the port from the URL the server reports and send bytes through
 * a RawHttpClient. A request that passes the HTTP checks reaches an McpServer, whose JSON-RPC
 * answer comes back as the reply body. The expected statuses also fix the order of the checks,
 * because a request that breaks two of them must get the answer of the earlier one.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QUrl>

#include "mcp/McpHttpServer.h"
#include "mcp/RawHttpClient.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

using testing::RawHttpClient;
using testing::rawRequest;

using testing::kAuth;
using testing::kPing;
using testing::kPong;
using testing::hostLine;
using testing::kToken;

// The single tool returns its arguments as text, so a test can see from the reply exactly what
// reached the handler.
std::vector<McpTool> testTools() {
  return {McpTool{"get_echo", "Echoes its arguments.", Json{{"type", "object"}},
                  [](const Json& args) { return dumpJson(args); }}};
}

class McpHttpServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()); }
  // Stopping must also work on a server that is already stopped, since
  // StopCutsOpenConnectionsAndForgetsTheUrl stops it in its body. Events are drained here while
  // the server member still exists.
  void TearDown() override {
    server.stop();
    testing::drainEvents();
  }

  // Works only while the server runs: url() is empty after stop(), so a test that needs the port
  // later has to keep a copy.
  quint16 port() const { return static_cast<quint16>(QUrl(*server.url()).port()); }
  // Opens a new connection for each call and sends the token unless other headers are given.
  // Callers check the optional before they read the reply.
  std::optional<testing::RawReply> post(const QByteArray& body,
                                        const QList<QByteArray>& headers = {kAuth}) {
    RawHttpClient client(port());
    return client.send(rawRequest(port(), "POST", "/mcp", headers, body));
  }

  McpHttpServer server{std::make_shared<const McpServer>(testTools()), QString::fromLatin1(kToken)};
};

// Some rows break two checks at once to fix their order. A foreign origin without a token gets
// 403, not 401; a GET without a token gets 401, not 405; a GET to /other gets 405, not 404. Moving
// a check in the server changes which of these answers comes back.
TEST_F(McpHttpServerTest, AnswersEveryCheckWithItsStatusAndBodyInOrder) {
  const QByteArray refusedOrigin = R"({"error":"Origin not allowed"})";
  const QByteArray badToken = R"({"error":"Missing or invalid bearer token"})";
  const QByteArray notPost = R"({"error":"Use POST"})";
  const QByteArray wrongPath = R"({"error":"Endpoint is /mcp"})";
  // Faults in the JSON itself come back with HTTP status 200 and a JSON-RPC error whose id is
  // null. The 300 nested arrays are well-formed JSON, yet they end here too, so the parser's depth
  // limit is below 300.
  const QByteArray parseError =
      R"({"jsonrpc":"2.0","id":null,"error":{"code":-32700,"message":"Parse error"}})";
  const QByteArray invalid =
      R"({"jsonrpc":"2.0","id":null,"error":{"code":-32600,"message":"Not a valid JSON-RPC 2.0 request"}})";
  // One request and the exact answer it must get. The name appears only in the failure trace.
  struct Case {
    const char* name;
    QByteArray method;
    QByteArray target;
    QList<QByteArray> headers;
    QByteArray body;
    int status;
    QByteArray reply;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"origin localhost with port", "POST", "/mcp", {"Origin: http://localhost:3000", kAuth}, kPing, 200, kPong},
      {"origin loopback address", "POST", "/mcp", {"Origin: http://127.0.0.1", kAuth}, kPing, 200, kPong},
      {"origin ipv6 loopback", "POST", "/mcp", {"Origin: http://[::1]:3000", kAuth}, kPing, 200, kPong},
      {"origin any scheme", "POST", "/mcp", {"Origin: vscode-webview://localhost", kAuth}, kPing, 200, kPong},
      {"origin null", "POST", "/mcp", {"Origin: null", kAuth}, kPing, 403, refusedOrigin},
      {"origin other host", "POST", "/mcp", {"Origin: http://evil.test", kAuth}, kPing, 403, refusedOrigin},
      {"origin look-alike", "POST", "/mcp", {"Origin: http://localhost.evil.test", kAuth}, kPing, 403, refusedOrigin},
      {"origin file", "POST", "/mcp", {"Origin: file://", kAuth}, kPing, 403, refusedOrigin},
      {"origin before token", "POST", "/mcp", {"Origin: http://evil.test"}, kPing, 403, refusedOrigin},
      {"no token", "POST", "/mcp", {}, kPing, 401, badToken},
      {"lower-case scheme", "POST", "/mcp", {"Authorization: bearer " + kToken}, kPing, 401, badToken},
      {"two spaces", "POST", "/mcp", {"Authorization: Bearer  " + kToken}, kPing, 401, badToken},
      {"short token", "POST", "/mcp", {"Authorization: Bearer " + kToken.chopped(1)}, kPing, 401, badToken},
      {"token before method", "GET", "/mcp", {}, {}, 401, badToken},
      {"preflight", "OPTIONS", "/mcp", {"Origin: http://localhost:3000"}, {}, 401, badToken},
      {"get", "GET", "/mcp", {kAuth}, {}, 405, notPost},
      {"method before path", "GET", "/other", {kAuth}, {}, 405, notPost},
      {"trailing slash", "POST", "/mcp/", {kAuth}, kPing, 404, wrongPath},
      {"root", "POST", "/", {kAuth}, kPing, 404, wrongPath},
      {"query ignored", "POST", "/mcp?x=1", {kAuth}, kPing, 200, kPong},
      {"empty body", "POST", "/mcp", {kAuth}, {}, 200, parseError},
      {"not json", "POST", "/mcp", {kAuth}, "{\"id\":", 200, parseError},
      {"batch", "POST", "/mcp", {kAuth}, "[]", 200, invalid},
      {"notification", "POST", "/mcp", {kAuth}, R"({"jsonrpc":"2.0","method":"notifications/initialized"})", 202, ""},
      {"two tokens", "POST", "/mcp", {kAuth, kAuth}, kPing, 500, R"({"error":"More than one value for header Authorization"})"},
      {"two origins", "POST", "/mcp", {"Origin: http://localhost", "Origin: http://localhost", kAuth}, kPing, 500, R"({"error":"More than one value for header Origin"})"},
      {"body not utf-8", "POST", "/mcp", {kAuth}, "{\"id\":\"\xff\"}", 500, R"({"error":"Request body is not valid UTF-8"})"},
      {"too deep", "POST", "/mcp", {kAuth}, QByteArray(300, '[') + QByteArray(300, ']'), 200, parseError},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own connection, as some refusals close it and would spoil the next row.
    RawHttpClient client(port());
    const auto reply = client.send(rawRequest(port(), c.method, c.target, c.headers, c.body));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->body, c.reply);
    // Holds for every row, the 202 with its empty body and the 500 replies included.
    EXPECT_EQ(reply->header("Content-Type"), "application/json");
  }
}

// Only the names the server is bound under pass, with its port: a page of another site whose name
// was made to resolve to 127.0.0.1 sends that name, and is refused whatever else it sends.
TEST_F(McpHttpServerTest, ServesOnlyRequestsThatNameTheServerAsBound) {
  const QByteArray own = QByteArray::number(port());
  // A port that is surely not the server's: the next one up, or 1 when the server has 65535, where
  // adding one would leave the valid range.
  const QByteArray other = QByteArray::number(port() == 65535 ? 1 : port() + 1);
  const QByteArray refusedHost = R"({"error":"Host not allowed"})";
  struct Case {
    // The Host lines to send, as a list so that a row can send none or two. Two identical, correct
    // lines are refused as well.
    QList<QByteArray> hosts;
    QList<QByteArray> headers;
    int status;
  };
  // The name is matched without regard to case, but the port must be present and written exactly
  // as bound: a leading zero is enough for 403. The row with a foreign host and no token expects
  // 403 rather than 401, so the Host check comes before the token check.
  const Case cases[] = {
      {{"127.0.0.1:" + own}, {kAuth}, 200},
      {{"localhost:" + own}, {kAuth}, 200},
      {{"LocalHost:" + own}, {kAuth}, 200},
      {{"127.0.0.1"}, {kAuth}, 403},
      {{"localhost"}, {kAuth}, 403},
      {{"127.0.0.1:" + other}, {kAuth}, 403},
      {{"127.0.0.1:0" + own}, {kAuth}, 403},
      {{"[::1]:" + own}, {kAuth}, 403},
      {{"evil.test:" + own}, {kAuth}, 403},
      {{"localhost.evil.test:" + own}, {kAuth}, 403},
      {{"127.0.0.1.evil.test:" + own}, {kAuth}, 403},
      {{"127.0.0.2:" + own}, {kAuth}, 403},
      {{"2130706433:" + own}, {kAuth}, 403},
      {{":" + own}, {kAuth}, 403},
      {{}, {kAuth}, 403},
      {{"127.0.0.1:" + own, "127.0.0.1:" + own}, {kAuth}, 403},
      {{"evil.test:" + own}, {}, 403},
      {{"evil.test:" + own}, {"Origin: http://localhost:" + own, kAuth}, 403},
  };
  for (const Case& c : cases) {
    const QByteArray shown = c.hosts.isEmpty() ? "(none)" : c.hosts.join(" | ");
    SCOPED_TRACE(shown.toStdString());
    QByteArray request = "POST /mcp HTTP/1.1\r\n";
    // The request is put together by hand because the Host lines are what varies here.
    for (const QByteArray& host : c.hosts) request += "Host: " + host + "\r\n";
    for (const QByteArray& header : c.headers) request += header + "\r\n";
    request += "Content-Length: " + QByteArray::number(kPing.size()) + "\r\n\r\n" + kPing;
    RawHttpClient client(port());
    const auto reply = client.send(request);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->body, c.status == 200 ? kPong : refusedHost);
    // A refused host loses its connection even when it sent the right token and a short body,
    // unlike the 404 in KeepsConnectionsOpenAndServesClientsSideBySide.
    if (c.status == 403) EXPECT_TRUE(client.waitClosed());
  }
}

TEST_F(McpHttpServerTest, CapsTheBodyAfterThePathCheck) {
  const QByteArray tooLarge = R"({"error":"Body too large"})";
  // 9000000 is above the cap of 8 * 1024 * 1024 = 8388608 bytes.
  const QByteArray announced = "Content-Length: 9000000";
  {
    RawHttpClient client(port());
    // Only the head is sent. The server has to refuse on the announced length alone; if it waited
    // for the body, no reply would come.
    client.write("POST /mcp HTTP/1.1\r\n" + hostLine(port()) + "\r\n" + kAuth + "\r\n" + announced + "\r\n\r\n");
    const auto reply = client.nextReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 413);
    EXPECT_EQ(reply->body, tooLarge);
    EXPECT_TRUE(client.waitClosed());
  }
  {
    RawHttpClient client(port());
    // The same oversized length on a wrong path gets 404, which shows that the path is checked
    // before the size.
    client.write("POST /elsewhere HTTP/1.1\r\n" + hostLine(port()) + "\r\n" + kAuth + "\r\n" + announced + "\r\n\r\n");
    const auto reply = client.nextReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
  }
  {
    // A chunked body announces no length and is cut once it passes the cap.
    RawHttpClient client(port());
    client.write("POST /mcp HTTP/1.1\r\n" + hostLine(port()) + "\r\n" + kAuth + "\r\nTransfer-Encoding: chunked\r\n\r\n");
    const QByteArray chunk = QByteArray(1024 * 1024, ' ');
    // Nine chunks of 1 MiB exceed the 8 MiB cap by one. The loop ends early if the server has
    // already cut the connection, and the final zero-length chunk is never sent, so the refusal
    // can't depend on the body being complete.
    for (int i = 0; i < 9 && client.connected(); ++i)
      client.write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
    const auto reply = client.nextReply();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 413);
    EXPECT_EQ(reply->body, tooLarge);
  }
  // A ping padded to exactly the cap, which must still be served. The added member `,"pad":""` is
  // 9 bytes longer than nothing, so the filler is the cap less kPing's size less 9; the assertion
  // below catches a change to kPing that breaks this sum.
  const QByteArray atCap = R"({"jsonrpc":"2.0","id":1,"method":"ping","pad":")" +
                           QByteArray(8 * 1024 * 1024 - kPing.size() - 9, 'x') + "\"}";
  ASSERT_EQ(atCap.size(), 8 * 1024 * 1024);
  const auto served = post(atCap);
  ASSERT_TRUE(served);
  EXPECT_EQ(served->body, kPong);
}

TEST_F(McpHttpServerTest, KeepsConnectionsOpenAndServesClientsSideBySide) {
  RawHttpClient first(port());
  RawHttpClient second(port());
  // The first client sends half a request; the second is served meanwhile.
  const QByteArray call = rawRequest(port(), 
      "POST", "/mcp", {kAuth},
      R"({"jsonrpc":"2.0","id":"a","method":"tools/call","params":{"name":"get_echo","arguments":{"n":1}}})");
  // The server now holds an unfinished request on this connection, and the exchanges that follow
  // must not have to wait for it.
  first.write(call.left(call.size() / 2));
  // A caller without the token is answered and let go at once: it holds no room an agent needs.
  RawHttpClient stranger(port());
  const auto refused = stranger.send(rawRequest(port(), "POST", "/mcp", {}, kPing));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 401);
  EXPECT_EQ(refused->header("Connection"), "close");
  EXPECT_TRUE(stranger.waitClosed());
  // An agent's request refused by its path, with a short body, leaves the connection usable.
  const auto elsewhere = second.send(rawRequest(port(), "POST", "/elsewhere", {kAuth}, kPing));
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->status, 404);
  // Reuses the connection that just got the 404. This works only if the server consumed the
  // refused request's body; otherwise those bytes would be read as the start of this request.
  const auto pong = second.send(rawRequest(port(), "POST", "/mcp", {kAuth}, kPing));
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->body, kPong);

  // The rest arrives after other clients were served, so the server must have kept the first half
  // for this connection alone.
  first.write(call.mid(call.size() / 2));
  const auto echoed = first.nextReply();
  ASSERT_TRUE(echoed);
  EXPECT_EQ(
      echoed->body,
      R"({"jsonrpc":"2.0","id":"a","result":{"content":[{"type":"text","text":"{\"n\":1}"}],"isError":false}})");

  // Pipelined requests are answered in order on one connection.
  second.write(rawRequest(port(), "POST", "/mcp", {kAuth}, R"({"jsonrpc":"2.0","id":2,"method":"ping"})") +
               rawRequest(port(), "POST", "/mcp", {kAuth}, R"({"jsonrpc":"2.0","id":3,"method":"ping"})"));
  // Both requests went out in one write. The ids 2 and 3 tell the replies apart and prove their
  // order.
  const auto two = second.nextReply();
  const auto three = second.nextReply();
  ASSERT_TRUE(two && three);
  EXPECT_EQ(two->body, R"({"jsonrpc":"2.0","id":2,"result":{}})");
  EXPECT_EQ(three->body, R"({"jsonrpc":"2.0","id":3,"result":{}})");
  EXPECT_TRUE(second.connected());

  // "Connection: close" is honoured after the reply.
  const auto last = first.send(rawRequest(port(), "POST", "/mcp", {kAuth, "Connection: close"}, kPing));
  ASSERT_TRUE(last);
  EXPECT_EQ(last->header("Connection"), "close");
  EXPECT_TRUE(first.waitClosed());
}

TEST_F(McpHttpServerTest, LetsAWaitingClientSendItsBodyAndRefusesGarbage) {
  RawHttpClient client(port());
  client.write("POST /mcp HTTP/1.1\r\n" + hostLine(port()) + "\r\n" + kAuth + "\r\nExpect: 100-continue\r\nContent-Length: " +
               QByteArray::number(kPing.size()) + "\r\n\r\n");
  // The interim 100 must arrive before any body byte is sent. The real answer follows as a
  // separate reply once the body is there.
  const auto interim = client.nextReply(false);
  ASSERT_TRUE(interim);
  EXPECT_EQ(interim->status, 100);
  client.write(kPing);
  const auto reply = client.nextReply();
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, kPong);

  // Refused while waiting: the body is never asked for, so the connection ends with the reply.
  RawHttpClient waiting(port());
  waiting.write("POST /mcp HTTP/1.1\r\n" + hostLine(port()) +
                "\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n");
  const auto refused = waiting.nextReply(false);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 401);
  EXPECT_TRUE(waiting.waitClosed());

  RawHttpClient garbage(port());
  // The line has no valid HTTP request form, so there is no telling where a next request would
  // begin; the server answers 400 and closes.
  const auto bad = garbage.send("NOT HTTP AT ALL\r\n\r\n");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 400);
  EXPECT_TRUE(garbage.waitClosed());
}

TEST_F(McpHttpServerTest, StopCutsOpenConnectionsAndForgetsTheUrl) {
  // Kept before stop(), after which port() would have no URL to read.
  const quint16 was = port();
  RawHttpClient client(was);
  // A full exchange first makes sure that the server has accepted this connection and left it open
  // when stop() runs.
  ASSERT_TRUE(client.send(rawRequest(was, "POST", "/mcp", {kAuth}, kPing)));
  server.stop();
  EXPECT_FALSE(server.url());
  EXPECT_TRUE(client.waitClosed());
  RawHttpClient late(was);
  EXPECT_FALSE(late.connected());
}

// Uses no fixture, because the preferred port has to be occupied before the server starts.
TEST(McpHttpServerPortTest, FallsBackToAFreePortWhenThePreferredOneIsTaken) {
  QTcpServer squatter;
  // If another process already holds the port, this listen fails, but the port is taken all the
  // same and the test still applies.
  squatter.listen(QHostAddress::LocalHost, McpHttpServer::kPreferredPort);
  McpHttpServer server(std::make_shared<const McpServer>(testTools()), QString::fromLatin1(kToken));
  ASSERT_TRUE(server.start());
  const QUrl url(*server.url());
  EXPECT_EQ(url.scheme(), "http");
  EXPECT_EQ(url.host(), "127.0.0.1");
  EXPECT_EQ(url.path(), "/mcp");
  EXPECT_NE(url.port(), McpHttpServer::kPreferredPort);
  EXPECT_GT(url.port(), 0);
  // A request on the reported port proves that the URL names the port really bound, not just a
  // different number.
  RawHttpClient client(static_cast<quint16>(url.port()));
  const auto reply = client.send(rawRequest(client.port(), "POST", "/mcp", {kAuth}, kPing));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, kPong);
}

}  // namespace
}  // namespace nolvex
