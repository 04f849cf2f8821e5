// The live web API client against a stand-in server: what each call sends, how answers are read,
// ids kept inside their path segment, limits, and a token source that can never give a token.

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "support/AppFixture.h"
#include "webapi/WebApiStandIn.h"

namespace nolvex {
namespace {

using testing::awaitAnswer;
using testing::WebApiStandIn;
using testing::LoopbackHttpServer;

using Tokens = std::optional<QList<ApiToken>>;
using Items = std::optional<QList<InboxItem>>;
using Forms = std::optional<QList<ApiForm>>;

// Gives each test its own server and client. The order of the two members matters: api_ is built
// from standIn_.api(), so standIn_ has to be constructed first, and it is destroyed last because
// the client's token source calls back into it.
class WorkerApiTest : public ::testing::Test {
 protected:
  // For tests that expect exactly one request so far. A function that returns a value can't use
  // ASSERT, so a wrong count is recorded and last() still runs: call it only after a request has
  // reached the server.
  const testing::LoopbackHttpServer::Request& only() {
    EXPECT_EQ(standIn_.server.requests().size(), 1);
    return standIn_.server.requests().last();
  }
  WebApiStandIn standIn_;
  std::shared_ptr<WorkerApi> api_ = standIn_.api();
};

TEST_F(WorkerApiTest, TokensAreListedWithTheBearerTokenAndReadLeniently) {
  // Two entries test the lenient reading. The first has no label and gets "API token", and its
  // null lastUsedAt reads as not set. The second has no id and is dropped, without failing the
  // rest of the list, so one token remains.
  standIn_.answerJson("/v1/tokens", 200, Json::parse(R"({"tokens":[
      {"id":"k1","lastUsedAt":null,"createdAt":1},{"label":"no id"}]})"));
  const Tokens tokens = awaitAnswer<Tokens>([&](auto done) { api_->tokens(done); });
  const auto& sent = only();
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.target, "/v1/tokens");
  EXPECT_EQ(sent.header("authorization"), "Bearer t-1");
  ASSERT_TRUE(tokens);
  ASSERT_EQ(tokens->size(), 1);
  EXPECT_EQ(tokens->first().id, "k1");
  EXPECT_EQ(tokens->first().label, "API token");
  EXPECT_FALSE(tokens->first().lastUsedAt);
  EXPECT_TRUE(api_->isLive());
  EXPECT_EQ(api_->baseAddress(), standIn_.server.base().toString());
}

TEST_F(WorkerApiTest, AnEmptySuccessIsTrueForActionsAndNoneForLists) {
  // The same 204 without a body is read in two ways. An action needs only the success status, so
  // it answers true. A list has to be read from the body, so it answers none, which callers can
  // tell apart from a list that is empty.
  for (const char* path : {"/v1/tokens/k1", "/v1/forms/f1", "/v1/inbox/ack", "/v1/account",
                           "/v1/tokens", "/v1/inbox", "/v1/forms"}) {
    standIn_.answerEmpty(QString::fromLatin1(path), 204);
  }
  EXPECT_TRUE(awaitAnswer<bool>([&](auto done) { api_->revokeToken("k1", done); }));
  EXPECT_TRUE(awaitAnswer<bool>([&](auto done) { api_->deleteForm("f1", done); }));
  EXPECT_TRUE(awaitAnswer<bool>([&](auto done) { api_->acknowledge({"i1"}, done); }));
  EXPECT_TRUE(awaitAnswer<bool>([&](auto done) { api_->forgetAccount(done); }));
  EXPECT_FALSE(awaitAnswer<Tokens>([&](auto done) { api_->tokens(done); }));
  EXPECT_FALSE(awaitAnswer<Items>([&](auto done) { api_->inbox(done); }));
  EXPECT_FALSE(awaitAnswer<Forms>([&](auto done) { api_->forms(done); }));
  // Follows the order of the calls above. awaitAnswer waits for one answer before the next call
  // starts, so the server's log keeps that order and entry 2 is the acknowledgement.
  const QStringList methods{"DELETE", "DELETE", "POST", "DELETE", "GET", "GET", "GET"};
  ASSERT_EQ(standIn_.server.requests().size(), methods.size());
  for (int i = 0; i < methods.size(); ++i) {
    EXPECT_EQ(QString::fromLatin1(standIn_.server.requests()[i].method), methods[i]);
  }
  // Compared as parsed JSON, so spacing in the sent text doesn't matter here, unlike in the tests
  // that compare the exact body.
  EXPECT_EQ(parseJson(standIn_.server.requests()[2].body.toStdString()),
            Json::parse(R"({"ids":["i1"]})"));
}

TEST_F(WorkerApiTest, FailuresAndWrongShapesAnswerTheFailureValue) {
  // Three failures at different stages: an error status with valid JSON, a success whose body
  // isn't JSON, and valid JSON where "forms" is an object rather than an array. The caller sees
  // just false or none for each.
  standIn_.answerJson("/v1/account", 500, Json::object());
  standIn_.server.answer("/v1/inbox", {.status = 200, .body = "not json", .contentType = "text/plain"});
  standIn_.answerJson("/v1/forms", 200, Json::parse(R"({"forms":{}})"));
  EXPECT_FALSE(awaitAnswer<bool>([&](auto done) { api_->forgetAccount(done); }));
  EXPECT_FALSE(awaitAnswer<Items>([&](auto done) { api_->inbox(done); }));
  EXPECT_FALSE(awaitAnswer<Forms>([&](auto done) { api_->forms(done); }));
}

TEST_F(WorkerApiTest, AMadeTokenMustCarryTheServicesPrefix) {
  // Answers given with answerNext are used up one per request, in the order added. The first
  // createToken gets "zz_secret", which lacks the "nv_" prefix from the setup and is refused in
  // spite of its 201; the second gets "nv_secret" and is accepted.
  standIn_.server.answerNext(
      "/v1/tokens", {.status = 201, .body = R"({"id":"k1","label":"Zap","token":"zz_secret"})",
                     .contentType = "application/json"});
  standIn_.server.answerNext(
      "/v1/tokens", {.status = 201, .body = R"({"id":"k2","label":"Zap","token":"nv_secret"})",
                     .contentType = "application/json"});
  using Minted = std::optional<MintedToken>;
  EXPECT_FALSE(awaitAnswer<Minted>([&](auto done) { api_->createToken("Zap", done); }));
  // An empty label goes out as it is, as the body check below shows; the client puts no default
  // name in its place.
  const Minted minted = awaitAnswer<Minted>([&](auto done) { api_->createToken("", done); });
  ASSERT_TRUE(minted);
  EXPECT_EQ(minted->token.id, "k2");
  EXPECT_EQ(minted->value, "nv_secret");
  const auto& sent = standIn_.server.requests().last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.header("content-type"), "application/json");
  EXPECT_EQ(sent.body, R"({"label":""})");
}

TEST_F(WorkerApiTest, FormsAreMadeAndSwitchedWithTheirBodiesInOrder) {
  const Json form = Json::parse(
      R"({"id":"f1","title":"Signup","url":"https://forms/f1","target":"c1","fields":[]})");
  standIn_.answerJson("/v1/forms", 200, form);
  standIn_.answerJson("/v1/forms/f1", 200, form);
  using Form = std::optional<ApiForm>;
  const Form made = awaitAnswer<Form>([&](auto done) {
    // The arguments run fields, intro, target, title, while the body is written target, title,
    // intro, fields. The body is compared as exact text, so a change in key order fails the test.
    // The field's empty fourth member adds no key to the body.
    api_->createForm({{"Due", FormFieldKind::date, false, {}}}, "Hi", "c1", "Signup", done);
  });
  ASSERT_TRUE(made);
  EXPECT_EQ(made->id, "f1");
  EXPECT_EQ(standIn_.server.requests().last().body,
            R"({"target":"c1","title":"Signup","intro":"Hi","fields":[{"name":"Due","kind":"date","required":false}]})");
  EXPECT_TRUE(awaitAnswer<Form>([&](auto done) { api_->setFormOpen("f1", false, done); }));
  EXPECT_EQ(standIn_.server.requests().last().method, "PUT");
  EXPECT_EQ(standIn_.server.requests().last().body, R"({"open":false})");
}

TEST_F(WorkerApiTest, AnEmptyAcknowledgementSendsNothing) {
  // With no ids there is nothing to tell the server, so this counts as done. The callback must
  // still run: if it didn't, awaitAnswer would fall back to false.
  EXPECT_TRUE(awaitAnswer<bool>([&](auto done) { api_->acknowledge({}, done); }));
  EXPECT_EQ(standIn_.server.totalRequests(), 0);
}

TEST_F(WorkerApiTest, PreviewsAreAskedWithTheAddressEncodedAndKeepOnlyTheApisPictures) {
  const QString base = standIn_.server.base().toString();
  // The server's answer is registered under the encoded target, query included, so it also checks
  // the encoding: "a?b&c" must arrive as a%3Fb%26c. A raw & would start a second query parameter,
  // and a raw # in the next address would begin a fragment, which is never sent over HTTP.
  standIn_.answerJson("/v1/unfurl?url=a%3Fb%26c", 200,
                      {{"url", "a?b&c"}, {"title", "T"}, {"image", "https://elsewhere/p.png"}});
  standIn_.answerJson("/v1/unfurl?url=https%3A%2F%2Fx.org%2F%23top", 200,
                      {{"url", "u"}, {"title", "T"}, {"image", toUtf8(base + "/img/1.png")}});
  using Preview = std::optional<LinkPreview>;
  const Preview elsewhere = awaitAnswer<Preview>([&](auto done) { api_->unfurl("a?b&c", done); });
  ASSERT_TRUE(elsewhere);
  // A picture from another host is left out, but the preview itself is kept with its other values.
  EXPECT_FALSE(elsewhere->image);
  const Preview own =
      awaitAnswer<Preview>([&](auto done) { api_->unfurl("https://x.org/#top", done); });
  ASSERT_TRUE(own);
  EXPECT_EQ(own->image, base + "/img/1.png");
}

TEST_F(WorkerApiTest, AnIdStaysInsideItsOwnPathSegment) {
  // An id is percent-encoded as a single segment, so the slash in "../account" becomes %2F and the
  // request can't climb to /v1/account. The é turns into its two UTF-8 bytes, C3 and A9. Encoding
  // can't help with "." and "..", which URLs treat as path steps, nor with an empty id, which
  // would leave no segment, so those three are refused before anything is sent.
  const struct {
    const char* id;
    const char* target;  // none: no request at all
  } cases[] = {
      {"../account", "/v1/tokens/..%2Faccount"},
      {"a?b", "/v1/tokens/a%3Fb"},
      {"a#b", "/v1/tokens/a%23b"},
      {"k 1/é", "/v1/tokens/k%201%2F%C3%A9"},
      {"..", nullptr},
      {".", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    // The server counts over all the cases, so each one is measured against the count just before
    // it.
    const int before = standIn_.server.totalRequests();
    if (c.target) standIn_.answerEmpty(QString::fromLatin1(c.target), 204);
    const bool revoked =
        awaitAnswer<bool>([&](auto done) { api_->revokeToken(QString::fromUtf8(c.id), done); });
    // A refused id still gets its callback, with false, and the count of requests stays as it was.
    if (!c.target) {
      EXPECT_FALSE(revoked) << c.id;
      EXPECT_EQ(standIn_.server.totalRequests(), before) << c.id;
      continue;
    }
    EXPECT_TRUE(revoked) << c.id;
    ASSERT_EQ(standIn_.server.totalRequests(), before + 1) << c.id;
    EXPECT_EQ(standIn_.server.requests().last().method, "DELETE") << c.id;
    EXPECT_EQ(standIn_.server.requests().last().target, QString::fromLatin1(c.target)) << c.id;
  }
  // The refusal covers form ids too, both for deleting and for switching a form open.
  EXPECT_FALSE(awaitAnswer<bool>([&](auto done) { api_->deleteForm("..", done); }));
  EXPECT_FALSE(awaitAnswer<std::optional<ApiForm>>(
      [&](auto done) { api_->setFormOpen(".", true, done); }));
  EXPECT_EQ(standIn_.server.requestCount("/v1/account"), 0);
}

TEST_F(WorkerApiTest, AServerThatStallsPastTheHeadLimitGivesNone) {
  // A second client on the same server, with both limits cut to 150 ms so that the stalls below
  // end quickly.
  auto quick = standIn_.api({.headMs = 150, .bodyMs = 150});
  standIn_.server.answer("/v1/tokens", {.shape = LoopbackHttpServer::Shape::Silent});
  // The status and the JSON are in order here, so that the stall is what makes the inbox answer
  // none.
  standIn_.server.answer("/v1/inbox", {.status = 200, .body = R"({"items":[]})",
                                       .shape = LoopbackHttpServer::Shape::Stalled,
                                       .contentType = "application/json"});
  EXPECT_FALSE(awaitAnswer<Tokens>([&](auto done) { quick->tokens(done); }));
  EXPECT_FALSE(awaitAnswer<Items>([&](auto done) { quick->inbox(done); }));
}

class ShippedWebApiTest : public testing::AppFixture {};

TEST_F(ShippedWebApiTest, TheShippedTokenSourceMakesAClientThatIsNotLiveAndSendsNothing) {
  WebApiStandIn standIn;
  WorkerApi::Setup setup = WorkerApi::Setup::fromBuild(container());
  EXPECT_EQ(setup.base.toString(), QString::fromUtf8(build::kWebApiUrl));
  EXPECT_EQ(setup.tokenPrefix, QString::fromUtf8(build::kWebApiTokenPrefix));
  setup.base = standIn.server.base();
  setup.http = std::make_shared<QtHttpClient>();
  WorkerApi api(setup);
  EXPECT_FALSE(api.isLive());
  // Goes up by one for each call that answers with its failure value, false or none. The eleven
  // calls below must all fail, and each must answer exactly once, to reach 11.
  int answers = 0;
  api.tokens([&](Tokens got) { answers += got ? 0 : 1; });
  api.createToken("x", [&](std::optional<MintedToken> got) { answers += got ? 0 : 1; });
  api.revokeToken("k1", [&](bool done) { answers += done ? 0 : 1; });
  api.inbox([&](Items got) { answers += got ? 0 : 1; });
  api.acknowledge({"i1"}, [&](bool done) { answers += done ? 0 : 1; });
  api.forms([&](Forms got) { answers += got ? 0 : 1; });
  api.createForm({}, "", "c", "t", [&](std::optional<ApiForm> got) { answers += got ? 0 : 1; });
  api.setFormOpen("f1", true, [&](std::optional<ApiForm> got) { answers += got ? 0 : 1; });
  api.deleteForm("f1", [&](bool done) { answers += done ? 0 : 1; });
  api.unfurl("https://a.b", [&](std::optional<LinkPreview> got) { answers += got ? 0 : 1; });
  api.forgetAccount([&](bool done) { answers += done ? 0 : 1; });
  // Checked before the event loop has run, so the callbacks have to be called within the calls
  // themselves. The events are drained afterwards to let a queued request go out before the
  // server's count is read.
  EXPECT_EQ(answers, 11);
  testing::drainEvents();
  EXPECT_EQ(standIn.server.totalRequests(), 0);
}

TEST_F(ShippedWebApiTest, StartUpBindsTheClientWithoutMakingItLive) {
  bindWebApi(container());
  const auto api = container().read(nolvexApiProvider);
  // The provider hands out the client through a more general type; the cast shows that start-up
  // really bound a WorkerApi, even though it has no token to give.
  ASSERT_TRUE(std::dynamic_pointer_cast<WorkerApi>(api));
  EXPECT_FALSE(api->isLive());
  EXPECT_EQ(api->baseAddress(), QString::fromUtf8(build::kWebApiUrl));
}

}  // namespace
}  // namespace nolvex
