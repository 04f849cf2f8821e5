#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "platform/QtHttpClient.h"
#include "support/LoopbackHttpServer.h"

namespace nolvex {
namespace {

using testing::LoopbackHttpServer;
using testing::spinUntil;
using Shape = LoopbackHttpServer::Shape;

class QtHttpClientTest : public ::testing::Test {
 protected:
  // Sends a GET for path and waits for its answer.
  HttpResponse get(const QString& path, HttpRequest request = {}) {
    request.url = server_.base().resolved(QUrl(path));
    std::optional<HttpResponse> answer;
    client_.send(request, [&](const HttpResponse& response) { answer = response; });
    EXPECT_TRUE(spinUntil([&] { return answer.has_value(); }));
    return answer.value_or(HttpResponse{});
  }

  LoopbackHttpServer server_;
  QtHttpClient client_;
};

TEST_F(QtHttpClientTest, StatusAnswersStayAnswers) {
  server_.answer("/ok", {200, "fine"});
  const HttpResponse ok = get("/ok");
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.body, QByteArray("fine"));
  const HttpResponse missing = get("/nowhere");
  EXPECT_EQ(missing.status, 404);
  EXPECT_TRUE(missing.error.isEmpty());
}

TEST_F(QtHttpClientTest, ADeclaredLengthOverTheCapIsRefusedAtTheHead) {
  server_.answer("/big", {200, {}, Shape::DeclaredOnly, 1001});
  HttpRequest request;
  request.maxBodyBytes = 1000;
  request.timeoutMs = 600000;  // no other limit could end this request
  const HttpResponse response = get("/big", request);
  EXPECT_EQ(response.status, 0);
  EXPECT_TRUE(response.error.contains(QStringLiteral("declares"))) << response.error.toStdString();
  EXPECT_TRUE(spinUntil([&] { return server_.abandoned() == 1; }));

  // At the cap exactly, the answer is read.
  server_.answer("/edge", {200, QByteArray(1000, 'e')});
  EXPECT_EQ(get("/edge", request).body.size(), 1000);
}

TEST_F(QtHttpClientTest, AStreamedBodyIsCutOffPastTheCap) {
  server_.answer("/stream", {200, {}, Shape::Chunked, 0, 16 * 1024 * 1024});
  HttpRequest request;
  request.maxBodyBytes = 1024 * 1024;
  const HttpResponse response = get("/stream", request);
  EXPECT_FALSE(response.error.isEmpty());
  EXPECT_TRUE(response.body.isEmpty());
  EXPECT_TRUE(spinUntil([&] { return server_.abandoned() == 1; }));
  EXPECT_LT(server_.streamedBytes(), 16 * 1024 * 1024);
}

// A body that stops arriving used to come back as a successful answer holding only its start.
TEST_F(QtHttpClientTest, ABodyCutShortBySilenceIsAnErrorNotAnAnswer) {
  server_.answer("/stall", {200, QByteArray(500, 's'), Shape::Stalled});
  HttpRequest request;
  request.timeoutMs = 200;
  const HttpResponse response = get("/stall", request);
  EXPECT_FALSE(response.ok());
  EXPECT_FALSE(response.error.isEmpty());
  EXPECT_TRUE(response.body.isEmpty());
}

TEST_F(QtHttpClientTest, AServerThatNeverAnswersMeetsTheHeadLimit) {
  server_.answer("/silent", {200, {}, Shape::Silent});
  HttpRequest request;
  request.timeoutMs = 600000;
  request.connectTimeoutMs = 600000;
  request.openTimeoutMs = 600000;
  request.headTimeoutMs = 150;
  const HttpResponse response = get("/silent", request);
  EXPECT_EQ(response.status, 0);
  EXPECT_TRUE(response.error.contains(QStringLiteral("did not begin")))
      << response.error.toStdString();
}

TEST_F(QtHttpClientTest, ALimitOnConnectingOrSendingIsMetOnlyBeforeTheRequestIsSent) {
  // The request is on its way long before these limits, so they never cut the answer short.
  server_.answer("/slowhead", {200, QByteArray(10, 'h'), Shape::Stalled});
  HttpRequest request;
  request.connectTimeoutMs = 50;
  request.openTimeoutMs = 50;
  request.timeoutMs = 400;
  const HttpResponse response = get("/slowhead", request);
  EXPECT_FALSE(response.error.contains(QStringLiteral("connect in time")));
  EXPECT_FALSE(response.error.contains(QStringLiteral("could not be sent")));
}

TEST_F(QtHttpClientTest, ASingleUseRequestAsksForTheConnectionToClose) {
  server_.answer("/once", {200, "x"});
  HttpRequest request;
  request.closeConnection = true;
  EXPECT_TRUE(get("/once", request).ok());
  EXPECT_EQ(server_.lastHeaders().value("connection").toLower(), QByteArray("close"));
}

TEST_F(QtHttpClientTest, ARefusedConnectionIsAnError) {
  const QUrl base = server_.base();
  server_.close();
  std::optional<HttpResponse> answer;
  HttpRequest request;
  request.url = base.resolved(QUrl("/gone"));
  client_.send(request, [&](const HttpResponse& response) { answer = response; });
  ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->status, 0);
  EXPECT_FALSE(answer->error.isEmpty());
}

// A caller may keep the client alive through its own callback alone (a fetch that holds the
// client it sends with): letting go of that callback, when the answer has been handled, then
// ends the client. That used to happen inside the answer's own clean-up, deleting it twice.
TEST_F(QtHttpClientTest, AClientHeldOnlyByItsCallbackEndsCleanlyAfterTheAnswer) {
  server_.answer("/ok", {200, "fine"});
  struct Case {
    const char* what;
    QUrl url;
    bool secureOnly;
  };
  for (const Case& c : {Case{"answered", server_.base().resolved(QUrl("/ok")), false},
                        Case{"refused before sending", QUrl("http://example.invalid/x"), true}}) {
    SCOPED_TRACE(c.what);
    auto client = std::make_shared<QtHttpClient>();
    const std::weak_ptr<QtHttpClient> watched = client;
    HttpRequest request;
    request.url = c.url;
    request.secureOnly = c.secureOnly;
    bool answered = false;
    client->send(request, [held = client, &answered](const HttpResponse&) { answered = true; });
    client.reset();
    EXPECT_TRUE(spinUntil([&] { return answered; }));
    EXPECT_TRUE(spinUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return watched.expired();
    }));
  }
}

}  // namespace
}  // namespace nolvex
