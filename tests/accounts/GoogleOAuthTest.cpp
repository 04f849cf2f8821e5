/*
 * Checks the desktop Google sign-in, first its pure pieces and then the whole flow. The pieces are
 * the PKCE verifier and challenge, the authorization address, the reading of token answers and the
 * reading of the redirect. In the flow tests the opener records the authorization address, the
 * test visits the redirect address found in it, and a loopback server plays the token endpoint.
 * Its answer must be set before the visit, since the visit is what leads to the exchange.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrlQuery>
#include <chrono>
#include <memory>
#include <optional>

#include "platform/QtHttpClient.h"
#include "state/account/GoogleDesktopOAuth.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/LoopbackHttpServer.h"
#include "support/RawHttpClient.h"
#include "support/RecordingOpenCommand.h"

namespace nolvex::testing {
namespace {

// The 66 characters a PKCE verifier may consist of.
const QString kUnreserved =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~");

// Fills in both endpoints and the client id; the flow tests later replace the token endpoint with
// their loopback server.
GoogleDesktopOAuth testEngine(const QString& clientId) {
  GoogleDesktopOAuth engine;
  engine.authorizationEndpoint =
      QUrl(QStringLiteral("https://accounts.google.test/o/oauth2/v2/auth"));
  engine.tokenEndpoint = QUrl(QStringLiteral("https://oauth2.google.test/token"));
  engine.clientId = clientId;
  return engine;
}

TEST(GoogleOAuthWithoutClient, IsNotOfferedAndAnswersAtOnce) {
  // A client id of blanks counts as no client id, the same as a null string.
  for (const QString& blank : {QString(), QStringLiteral("   ")}) {
    auto opener = std::make_shared<RecordingOpenCommand>();
    const GoogleOAuth oauth(testEngine(blank), opener, std::make_shared<QtHttpClient>());
    EXPECT_FALSE(oauth.isConfigured());
    EXPECT_FALSE(oauth.isOffered());
    std::optional<GoogleOAuthResult> result;
    oauth.authorize([&](GoogleOAuthResult r) { result = r; });
    // The answer is there as soon as authorize() returns, and no browser page was opened for it.
    EXPECT_EQ(result, GoogleOAuthResult::failed(GoogleOAuthFailure::notConfigured));
    EXPECT_TRUE(opener->opened.isEmpty());
  }
  // The settings built into the test program carry no client id, so sign-in is off there by
  // default.
  EXPECT_FALSE(GoogleDesktopOAuth::fromBuild().isConfigured());
}

TEST(GoogleOAuthPieces, ChallengeFollowsTheS256Method) {
  // This pair is the worked example of the PKCE standard, so it checks the hash and the encoding
  // against a known value.
  EXPECT_EQ(GoogleDesktopOAuth::challengeFor("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  // Verifiers are random, so several are drawn to make a stray character or a wrong length more
  // likely to show.
  for (int i = 0; i < 20; ++i) {
    const QString verifier = GoogleDesktopOAuth::newVerifier();
    // PKCE allows 43 to 128 characters, and 64 lies within that range.
    ASSERT_EQ(verifier.size(), 64);
    for (const QChar c : verifier) EXPECT_TRUE(kUnreserved.contains(c)) << verifier.toStdString();
    const QString challenge = GoogleDesktopOAuth::challengeFor(verifier);
    // SHA-256 gives 32 bytes, or 256 bits. At 6 bits a character that takes 43 characters, and the
    // 44th would only be the padding sign, which is left out.
    EXPECT_EQ(challenge.size(), 43);
    EXPECT_FALSE(challenge.contains('='));
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9_-]+$").match(challenge).hasMatch());
  }
  EXPECT_NE(GoogleDesktopOAuth::newVerifier(), GoogleDesktopOAuth::newVerifier());
}

TEST(GoogleOAuthPieces, AuthorizationAddressHasItsParametersInOrder) {
  const QUrl address =
      testEngine("client-1")
          .buildAuthorizationUrl("challenge-x", "http://127.0.0.1:4242", "state-y");
  EXPECT_EQ(address.adjusted(QUrl::RemoveQuery),
            QUrl("https://accounts.google.test/o/oauth2/v2/auth"));
  // A list instead of a map, so the order of the parameters is compared too.
  const QList<QPair<QString, QString>> expected{{"client_id", "client-1"},
                                                {"redirect_uri", "http://127.0.0.1:4242"},
                                                {"response_type", "code"},
                                                {"scope", "openid email profile"},
                                                {"state", "state-y"},
                                                {"code_challenge", "challenge-x"},
                                                {"code_challenge_method", "S256"},
                                                {"prompt", "select_account"}};
  // The redirect address may be percent-encoded inside the query, so the items are decoded fully
  // before comparing.
  EXPECT_EQ(QUrlQuery(address).queryItems(QUrl::FullyDecoded), expected);
}

TEST(GoogleOAuthPieces, TokenAnswers) {
  EXPECT_EQ(GoogleDesktopOAuth::readTokens(R"({"id_token":"id","access_token":"acc"})"),
            GoogleOAuthResult::of({"id", QStringLiteral("acc")}));
  // An empty access token is treated as none and does not spoil the result, because only the id
  // token is required.
  EXPECT_EQ(GoogleDesktopOAuth::readTokens(R"({"id_token":"id","access_token":""})"),
            GoogleOAuthResult::of({"id", std::nullopt}));
  EXPECT_EQ(GoogleDesktopOAuth::readTokens(R"({"id_token":"id"})"),
            GoogleOAuthResult::of({"id", std::nullopt}));
  // Each of these lacks a usable id token: it is missing, empty, a number, or the text is no JSON
  // object. All of them end as empty and not as refused.
  for (const char* empty : {R"({"access_token":"acc"})", R"({"id_token":""})", R"({"id_token":5})",
                            "[]", "not json", ""}) {
    EXPECT_EQ(GoogleDesktopOAuth::readTokens(empty),
              GoogleOAuthResult::failed(GoogleOAuthFailure::empty))
        << empty;
  }
}

TEST(GoogleOAuthPieces, ReadRedirectKeepsMismatchForCallers) {
  // Reads a query as the redirect of a run whose state is s1.
  const auto read = [](const char* query) {
    return GoogleDesktopOAuth::readRedirect(QUrl(QString("/?") + query), "s1");
  };
  // With neither a code nor an error this is no redirect at all, even though the state fits.
  EXPECT_FALSE(read("state=s1"));
  // A wrong or missing state is reported as a mismatch and the code is not handed out with it.
  EXPECT_EQ(read("code=c&state=s2"), (GoogleRedirect{std::nullopt, GoogleOAuthFailure::mismatch}));
  EXPECT_EQ(read("code=c"), (GoogleRedirect{std::nullopt, GoogleOAuthFailure::mismatch}));
  EXPECT_EQ(read("code=c&state=s1"), (GoogleRedirect{QStringLiteral("c"), std::nullopt}));
  // An error wins over a code here, so a redirect carrying both never yields the code.
  EXPECT_EQ(read("code=c&error=x&state=s1"),
            (GoogleRedirect{std::nullopt, GoogleOAuthFailure::refused}));
  // Only access_denied means that the user declined; other errors count as refused.
  EXPECT_EQ(read("error=access_denied&state=s1"),
            (GoogleRedirect{std::nullopt, GoogleOAuthFailure::declined}));
}

// The whole flow against a stand-in token endpoint, with the test as the browser.
class GoogleFlow : public AppFixture {
 protected:
  // Starts one run and checks that exactly one page was opened. A test that calls it again has to
  // clear the opened list first.
  void begin(std::chrono::milliseconds timeout = std::chrono::seconds(180),
             const QString& secret = {}) {
    GoogleDesktopOAuth engine = testEngine("test-client");
    // Only the token endpoint must be reachable. The authorization page is recorded by the opener
    // and not loaded.
    engine.tokenEndpoint = server_.base().resolved(QUrl("/token"));
    engine.timeout = timeout;
    engine.clientSecret = secret;
    oauth_ = std::make_unique<GoogleOAuth>(engine, opener_, std::make_shared<QtHttpClient>());
    oauth_->authorize([this](GoogleOAuthResult r) { result_ = r; });
    ASSERT_EQ(opener_->opened.size(), 1);
  }
  QUrlQuery address() const { return QUrlQuery(opener_->opened.last()); }
  quint16 port() const {
    // The port is inside the redirect address, which is itself a value in the query, so it is
    // decoded before it is read as an address.
    return QUrl(address().queryItemValue("redirect_uri", QUrl::FullyDecoded)).port();
  }
  QByteArray state() const { return address().queryItemValue("state").toLatin1(); }
  QByteArray host() const { return "127.0.0.1:" + QByteArray::number(port()); }
  RawReply visit(const QByteArray& query, const QByteArray& hostHeader,
                 const QByteArray& path = "/") {
    RawHttpClient browser(port());
    EXPECT_TRUE(browser.connected());
    // A missing reply becomes a default one, so the check on its status or body fails in the test
    // itself.
    return browser
        .send("GET " + path + "?" + query + " HTTP/1.1\r\nHost: " + hostHeader + "\r\n\r\n")
        .value_or(RawReply{});
  }
  bool answered() {
    // The exchange runs over HTTP after the browser's visit, so the result needs the event loop
    // and up to five seconds.
    return pumpUntil([this] { return result_.has_value(); }, 5000);
  }

  LoopbackHttpServer server_;
  std::shared_ptr<RecordingOpenCommand> opener_ = std::make_shared<RecordingOpenCommand>();
  std::unique_ptr<GoogleOAuth> oauth_;
  std::optional<GoogleOAuthResult> result_;
};

TEST_F(GoogleFlow, ExchangesTheCodeWithAFormInOrder) {
  server_.answer("/token", {200, R"({"id_token":"idt","access_token":"act"})"});
  begin();
  EXPECT_TRUE(oauth_->isOffered());
  const RawReply page = visit("code=abc&state=" + state(), host());
  EXPECT_EQ(page.status, 200);
  EXPECT_TRUE(page.body.contains("Signed in. You can close this tab."));
  ASSERT_TRUE(answered());
  EXPECT_EQ(result_, GoogleOAuthResult::of({"idt", QStringLiteral("act")}));

  // A code can be exchanged only once, so a second request would be an error.
  ASSERT_EQ(server_.requests().size(), 1);
  const auto& exchange = server_.requests().first();
  EXPECT_EQ(exchange.method, "POST");
  EXPECT_EQ(exchange.header("content-type"), "application/x-www-form-urlencoded");
  const QList<QPair<QString, QString>> fields =
      QUrlQuery(QString::fromUtf8(exchange.body)).queryItems(QUrl::FullyDecoded);
  // Without a client secret the form has five fields and no empty sixth one.
  ASSERT_EQ(fields.size(), 5);
  EXPECT_EQ(fields[0], (QPair<QString, QString>{"code", "abc"}));
  EXPECT_EQ(fields[1], (QPair<QString, QString>{"client_id", "test-client"}));
  EXPECT_EQ(fields[2].first, "code_verifier");
  // The verifier is random and cannot be compared with a fixed text. Hashing it again must give
  // the challenge that was sent in the authorization address.
  EXPECT_EQ(GoogleDesktopOAuth::challengeFor(fields[2].second),
            address().queryItemValue("code_challenge"));
  EXPECT_EQ(fields[3], (QPair<QString, QString>{"grant_type", "authorization_code"}));
  // The token request repeats the redirect address of the authorization request, port included, as
  // OAuth requires.
  EXPECT_EQ(fields[4], (QPair<QString, QString>{
                           "redirect_uri", QStringLiteral("http://127.0.0.1:%1").arg(port())}));
  // The listener is gone once the result is in, so the redirect address stops answering.
  EXPECT_FALSE(RawHttpClient(port()).connected());
}

TEST_F(GoogleFlow, ASecretGoesLastWhenSet) {
  server_.answer("/token", {200, R"({"id_token":"idt"})"});
  begin(std::chrono::seconds(180), "shh");
  visit("code=abc&state=" + state(), host());
  ASSERT_TRUE(answered());
  // The answer holds no access token, and the sign-in still succeeds with the id token alone.
  EXPECT_EQ(result_, GoogleOAuthResult::of({"idt", std::nullopt}));
  const QList<QPair<QString, QString>> fields =
      QUrlQuery(QString::fromUtf8(server_.requests().first().body)).queryItems();
  // The secret adds a sixth field after the five usual ones.
  ASSERT_EQ(fields.size(), 6);
  EXPECT_EQ(fields.last(), (QPair<QString, QString>{"client_secret", "shh"}));
}

TEST_F(GoogleFlow, ARefusedExchangeIsPrintedWithItsStatusOnly) {
  server_.answer("/token", {400, R"({"error":"invalid_grant"})"});
  begin();
  ::testing::internal::CaptureStderr();
  // The code has a text that is easy to find, so the search below would notice it in the printed
  // line.
  visit("code=secret-code&state=" + state(), host());
  const bool done = answered();
  // Ends the capture before the assertion, which could otherwise leave the test with stderr still
  // redirected.
  const std::string printed = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(done);
  EXPECT_EQ(result_, GoogleOAuthResult::failed(GoogleOAuthFailure::refused));
  // The status 400 is printed, while the code must not appear anywhere in the output.
  EXPECT_NE(printed.find("Nolvex: google token exchange refused (400)"), std::string::npos);
  EXPECT_EQ(printed.find("secret-code"), std::string::npos);
}

TEST_F(GoogleFlow, TokenAnswersWithoutAnIdTokenAreEmpty) {
  // One body is valid JSON without an id token and the other is not JSON. Both arrive with status
  // 200, so the body decides the result and not the status.
  for (const QByteArray& body : {QByteArray(R"({"access_token":"a"})"), QByteArray("<html>")}) {
    // An old result would make answered() true at once, and an old address would break the count
    // of one in begin().
    result_.reset();
    opener_->opened.clear();
    server_.answer("/token", {200, body});
    begin();
    visit("code=abc&state=" + state(), host());
    ASSERT_TRUE(answered());
    EXPECT_EQ(result_, GoogleOAuthResult::failed(GoogleOAuthFailure::empty)) << body.toStdString();
  }
}

TEST_F(GoogleFlow, ErrorsFromGoogleEndTheFlowWithTheCancelledPage) {
  const std::pair<QByteArray, GoogleOAuthFailure> cases[] = {
      {"error=access_denied", GoogleOAuthFailure::declined},
      {"error=server_error", GoogleOAuthFailure::refused},
  };
  for (const auto& [query, failure] : cases) {
    result_.reset();
    opener_->opened.clear();
    begin();
    const RawReply page = visit(query + "&state=" + state(), host());
    // Declined and refused show the browser the same page; only the result tells them apart.
    EXPECT_TRUE(page.body.contains("Sign-in cancelled. You can close this tab."));
    ASSERT_TRUE(answered());
    EXPECT_EQ(result_, GoogleOAuthResult::failed(failure));
  }
  // An error brings no code, so after both runs the token endpoint has not been asked once.
  EXPECT_EQ(server_.totalRequests(), 0);
}

TEST_F(GoogleFlow, StrayAndForgedReturnsGet404AndTheFlowKeepsWaiting) {
  server_.answer("/token", {200, R"({"id_token":"idt"})"});
  begin();
  // A return that would be accepted as it is; the cases below reuse it with a wrong host or path.
  const QByteArray good = "code=abc&state=" + state();
  // readRedirect() reports a wrong state as a mismatch, but the running flow answers 404 and waits
  // on, so a forged return cannot end the user's sign-in.
  EXPECT_EQ(visit("code=abc&state=forged", host()).status, 404);
  // A forged error is turned away too, or it could cancel a run it does not belong to.
  EXPECT_EQ(visit("error=access_denied&state=forged", host()).status, 404);
  // The Host header must match the listener's address and port exactly: the name localhost and a
  // missing port are both turned away.
  EXPECT_EQ(visit(good, "localhost:" + QByteArray::number(port())).status, 404);
  EXPECT_EQ(visit(good, "127.0.0.1").status, 404);
  EXPECT_EQ(visit(good, host(), "/elsewhere").status, 404);
  EXPECT_EQ(visit("nothing=here", host()).status, 404);
  // Lets any late result arrive, so that the check for none means something.
  drainEvents();
  EXPECT_FALSE(result_);
  // The state is still valid after the six strays, and the real return completes the same run.
  EXPECT_EQ(visit(good, host()).status, 200);
  ASSERT_TRUE(answered());
  EXPECT_EQ(result_, GoogleOAuthResult::of({"idt", std::nullopt}));
}

TEST_F(GoogleFlow, NoReturnInTimeTimesOutAndClosesTheListener) {
  // One second is enough here because no browser visit follows, and it stays below the five
  // seconds that answered() waits.
  begin(std::chrono::seconds(1));
  const quint16 listened = port();
  ASSERT_TRUE(answered());
  EXPECT_EQ(result_, GoogleOAuthResult::failed(GoogleOAuthFailure::timedOut));
  drainEvents();
  // The port was noted while the run was live; after the timeout a late return finds nobody
  // listening.
  EXPECT_FALSE(RawHttpClient(listened).connected());
}

}  // namespace
}  // namespace nolvex::testing
