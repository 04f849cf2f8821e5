/*
 * Checks HttpCloudSync over real HTTP requests to a loopback server. A post first asks for a
 * token, then sends the JSON body with it, and calls back with the parsed object or with nothing.
 * The post helper waits for that callback and also returns what was printed to stderr, since a
 * failed request is reported there in one line.
 */
#include <gtest/gtest.h>

#include "platform/QtHttpClient.h"
#include "state/sync/HttpCloudSync.h"
#include "support/AppFixture.h"
#include "support/LoopbackHttpServer.h"

namespace nolvex::testing {
namespace {

class HttpCloudSyncCalls : public AppFixture {
 protected:
  HttpCloudSync transport(std::optional<QString> token) {
    return HttpCloudSync(
        server_.base(),
        [token](std::function<void(std::optional<QString>)> done) { done(token); },
        std::make_shared<QtHttpClient>());
  }
  // The answer of one post, and what it printed.
  std::pair<std::optional<Json>, std::string> post(HttpCloudSync& sync, const QString& path) {
    bool answered = false;
    std::optional<Json> answer;
    ::testing::internal::CaptureStderr();
    sync.post(path, Json{{"since", 0}}, [&](std::optional<Json> got) {
      answer = std::move(got);
      answered = true;
    });
    EXPECT_TRUE(spinUntil([&] { return answered; }));
    // Read only after the answer has come, so a line printed on the way is included. This call
    // also ends the capture, which must happen before GoogleTest can start another.
    return {answer, ::testing::internal::GetCapturedStderr()};
  }
  static LoopbackHttpServer::Answer json(int status, QByteArray body) {
    LoopbackHttpServer::Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.contentType = "application/json";
    return answer;
  }

  LoopbackHttpServer server_;
};

TEST_F(HttpCloudSyncCalls, PostsJsonWithTheBearerToken) {
  server_.answer("/sync/v1/pull", json(200, R"({"rows":[],"more":false})"));
  HttpCloudSync sync = transport(QStringLiteral("tok-1"));
  const auto [answer, printed] = post(sync, QStringLiteral("/sync/v1/pull"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->at("more"), false);
  // A successful post stays silent.
  EXPECT_TRUE(printed.empty()) << printed;
  const auto& request = server_.requests().front();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.header("authorization"), "Bearer tok-1");
  EXPECT_TRUE(request.header("content-type").startsWith("application/json"));
  EXPECT_EQ(parseJson(request.body.toStdString()), (Json{{"since", 0}}));
}

TEST_F(HttpCloudSyncCalls, FailuresAnswerNoneWithOneLine) {
  struct Case {
    int status;
    QByteArray body;
    std::string line;
  };
  // Only status 200 is accepted, so even 201 fails. A 200 whose body is not a JSON object fails as
  // well, and there the expected text stops before the reason.
  const Case cases[] = {
      {500, "{}", "Nolvex: backup /sync/v1/pull answered 500\n"},
      {201, "{}", "Nolvex: backup /sync/v1/pull answered 201\n"},
      {200, "[1]", "Nolvex: backup /sync/v1/pull failed — "},
      {200, "not json", "Nolvex: backup /sync/v1/pull failed — "},
  };
  HttpCloudSync sync = transport(QStringLiteral("tok"));
  for (const Case& c : cases) {
    server_.answerNext("/sync/v1/pull", json(c.status, c.body));
    const auto [answer, printed] = post(sync, QStringLiteral("/sync/v1/pull"));
    EXPECT_FALSE(answer) << c.status;
    // Compares just the beginning, because the wording after the dash depends on the parser. The
    // newline count below makes sure the rest is still a single line.
    EXPECT_EQ(printed.substr(0, c.line.size()), c.line);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  }
}

TEST_F(HttpCloudSyncCalls, NoTokenSendsNothing) {
  HttpCloudSync sync = transport(std::nullopt);
  const auto [answer, printed] = post(sync, QStringLiteral("/sync/v1/push"));
  EXPECT_FALSE(answer);
  // The missing token must stop the post before a request is made, not lead to a request without
  // the header.
  EXPECT_EQ(server_.totalRequests(), 0);
}

}  // namespace
}  // namespace nolvex::testing
