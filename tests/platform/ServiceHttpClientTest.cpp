/*
 * Checks how the client treats service requests that may carry a token: which addresses it
 * accepts, how form bodies are encoded, and how redirects, size caps and time limits end a call.
 * The fixture tests register answers on a loopback server, send a request and wait for its
 * callback. They then compare the response with what the server recorded, because a refusal must
 * show on both sides. The address and encoding tests call free functions and need no server.
 */
#include <gtest/gtest.h>

#include "platform/QtHttpClient.h"
#include "support/LoopbackHttpServer.h"

namespace nolvex {
namespace {

using testing::LoopbackHttpServer;
using testing::spinUntil;
using Shape = LoopbackHttpServer::Shape;

// Tests attach this header to make a request token-bearing; that alone brings in the address rule
// and stops redirects, without secureOnly being set.
const std::pair<QByteArray, QByteArray> kBearer{"Authorization", "Bearer tok-123"};

class ServiceHttpClient : public ::testing::Test {
 protected:
  // Turns the asynchronous call into a blocking one by spinning until the callback has stored its
  // answer. If the wait fails, the test is marked failed but continues with a default response.
  HttpResponse send(HttpRequest request) {
    std::optional<HttpResponse> answer;
    client_.send(request, [&](const HttpResponse& response) { answer = response; });
    EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }));
    return answer.value_or(HttpResponse{});
  }
  // Resolving against the server's base keeps its actual port, and a query in the path survives,
  // which the stall test needs.
  HttpRequest to(const QString& path) {
    HttpRequest request;
    request.url = server_.base().resolved(QUrl(path));
    return request;
  }

  LoopbackHttpServer server_;
  QtHttpClient client_;
};

TEST(ServiceAddresses, OnlyHttpsOrLiteralLoopbackMayCarryAToken) {
  // Plain http passes only with a literal loopback IP. "localhost" fails because it is a name that
  // has to be resolved, and ftp fails even on loopback.
  const std::pair<const char*, bool> table[] = {
      {"https://accounts.nolvex.app", true}, {"http://127.0.0.1:8080/x", true},
      {"http://[::1]:8080/x", true},         {"http://example.org", false},
      {"http://localhost:8080", false},      {"ftp://127.0.0.1/", false},
      {"http://10.0.0.1/", false},           {"not an address", false},
  };
  for (const auto& [address, secure] : table) {
    EXPECT_EQ(isSecureServiceAddress(QUrl(QString::fromUtf8(address))), secure) << address;
  }
}

TEST(ServiceAddresses, FormBodiesEncodeEachComponentInOrder) {
  // A space becomes "+", so a literal plus has to become %2B to stay distinct. "é" is escaped as
  // its two UTF-8 bytes, C3 and A9.
  EXPECT_EQ(formUrlEncoded({{"code", "a b&c=d"}, {"client_id", "x.y-z_~"}, {"name", "é/+"}}),
            QByteArray("code=a+b%26c%3Dd&client_id=x.y-z_~&name=%C3%A9%2F%2B"));
  EXPECT_TRUE(formUrlEncoded({}).isEmpty());
}

TEST_F(ServiceHttpClient, AFormBodyGoesOutWithItsContentType) {
  server_.answer("/token", {200, "{}"});
  HttpRequest request = to("/token");
  request.method = "POST";
  request.formBody = QList<std::pair<QString, QString>>{{"code", "a b"}, {"grant_type", "x"}};
  EXPECT_TRUE(send(request).ok());
  ASSERT_EQ(server_.requests().size(), 1);
  const auto& seen = server_.requests().first();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.body, "code=a+b&grant_type=x");
}

TEST_F(ServiceHttpClient, AnInsecureAddressIsRefusedBeforeAnyRequest) {
  HttpRequest plain;
  plain.url = QUrl(QStringLiteral("http://example.org/v1/me"));
  plain.secureOnly = true;
  const HttpResponse refused = send(plain);
  EXPECT_EQ(refused.status, 0);
  EXPECT_TRUE(refused.error.startsWith(QStringLiteral("refused"))) << refused.error.toStdString();

  // A token is held to the rule even when the caller did not ask: "localhost" is a name.
  server_.answer("/me", {200, "{}"});
  // secureOnly is left at its default, so only the token can cause this refusal. The port is the
  // listening server's own.
  HttpRequest named;
  named.url = QUrl(QStringLiteral("http://localhost:%1/me").arg(server_.base().port()));
  named.headers = {kBearer};
  EXPECT_FALSE(send(named).error.isEmpty());
  // Has to be checked before the loopback request below, which does reach the server.
  EXPECT_EQ(server_.totalRequests(), 0);

  HttpRequest loopback = to("/me");
  loopback.headers = {kBearer};
  loopback.secureOnly = true;
  EXPECT_TRUE(send(loopback).ok());
}

TEST_F(ServiceHttpClient, ARedirectIsNotFollowedWithAToken) {
  server_.answer("/start", {302, {}, Shape::Whole, 0, 0, {{"Location", "/next"}}});
  server_.answer("/next", {200, "moved"});
  HttpRequest bearing = to("/start");
  bearing.headers = {kBearer};
  const HttpResponse held = send(bearing);
  // The redirect itself is handed back as the answer, leaving the caller to decide what to do with
  // it.
  EXPECT_EQ(held.status, 302);
  EXPECT_EQ(server_.requestCount("/next"), 0);

  // Without a token the client follows as it always has.
  const HttpResponse followed = send(to("/start"));
  EXPECT_EQ(followed.status, 200);
  EXPECT_EQ(followed.body, "moved");
  EXPECT_EQ(server_.requestCount("/next"), 1);
  EXPECT_TRUE(server_.requests().last().header("authorization").isEmpty());
}

TEST_F(ServiceHttpClient, ACappedDownloadStopsSoonAfterTheCap) {
  constexpr qint64 kCap = 3 * 1024 * 1024;
  // A chunked answer announces no length, so the cap can only act by counting bytes as they
  // arrive.
  server_.answer("/big", {200, {}, Shape::Chunked, 0, 64 * 1024 * 1024});
  HttpRequest request = to("/big");
  request.maxBodyBytes = kCap;
  const HttpResponse response = send(request);
  EXPECT_EQ(response.status, 0);
  EXPECT_TRUE(response.body.isEmpty());
  EXPECT_TRUE(spinUntil([&] { return server_.abandoned() == 1; }));
  // What the server wrote past the cap is what sat in the socket buffers (several megabytes on
  // a busy loopback), never the rest of the 64 MiB stream.
  EXPECT_LT(server_.streamedBytes(), 16 * 1024 * 1024);
}

TEST_F(ServiceHttpClient, ADelayedAnswerWithinItsLimitArrives) {
  server_.answer("/slow", {200, "late", Shape::Whole, 0, 0, {}, 300});
  HttpRequest request = to("/slow");
  request.headTimeoutMs = 5000;
  const HttpResponse late = send(request);
  EXPECT_TRUE(late.ok()) << late.error.toStdString();
  EXPECT_EQ(late.body, "late");

  // The reverse of the case above: a 3000 ms delay against a 300 ms head limit.
  server_.answer("/slower", {200, "too late", Shape::Whole, 0, 0, {}, 3000});
  HttpRequest hurried = to("/slower");
  hurried.headTimeoutMs = 300;
  EXPECT_FALSE(send(hurried).error.isEmpty());
}

// Each row sets one limit and leaves the others at zero, which means no limit, so the reason must
// name the one that was set.
struct StallCase {
  const char* name;
  Shape shape;
  int headMs;
  int bodyMs;
  int totalMs;
  const char* reason;
};

TEST_F(ServiceHttpClient, EachLimitEndsAStalledAnswerWithItsOwnReason) {
  const StallCase cases[] = {
      {"no head", Shape::Silent, 300, 0, 0, "did not begin its answer in time"},
      {"body stalls", Shape::Stalled, 0, 300, 0, "body of the answer did not arrive in time"},
      {"whole call", Shape::Stalled, 0, 0, 300, "did not finish in time"},
  };
  for (const auto& c : cases) {
    // The replace runs after the name is filled in: "no head" gives
    // "/stall-no-head?code=secret-code". The query is there so that the last check can prove error
    // texts leave it out.
    const QString path = QStringLiteral("/stall-%1?code=secret-code").arg(c.name).replace(' ', '-');
    server_.answer(path, {200, QByteArray(64, 's'), c.shape});
    HttpRequest request = to(path);
    // Ten minutes, so that this limit cannot fire before the one being tested.
    request.timeoutMs = 600000;
    request.headTimeoutMs = c.headMs;
    request.bodyTimeoutMs = c.bodyMs;
    request.totalTimeoutMs = c.totalMs;
    const HttpResponse response = send(request);
    EXPECT_EQ(response.status, 0) << c.name;
    EXPECT_TRUE(response.error.contains(QString::fromUtf8(c.reason)))
        << response.error.toStdString();
    EXPECT_FALSE(response.error.contains(QStringLiteral("secret-code"))) << c.name;
  }
}

}  // namespace
}  // namespace nolvex
