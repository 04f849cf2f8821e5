#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "accounts/FakeKeyring.h"
#include "platform/CredentialStoreCell.h"
#include "platform/PlatformCells.h"
#include "platform/QtHttpClient.h"
#include "state/account/AccountGatewayBinding.h"
#include "state/account/AccountServiceAnswers.h"
#include "state/account/AuthCells.h"
#include "state/account/LocalFiles.h"
#include "state/account/SessionFile.h"
#include "state/account/SharedAccountGateway.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeHttpClient.h"
#include "support/RawHttpClient.h"
#include "support/RecordingOpenCommand.h"
#include "support/StandInAccountsService.h"

namespace nolvex::testing {
namespace {

using namespace std::chrono_literals;
using Service = StandInAccountsService;

const QString kKeyringService = QString::fromLatin1(SessionFile::kKeyringService);
const QString kKeyringEntry = QString::fromLatin1(SessionFile::kKeyringEntry);
// Equals the account in the grant that signIn() scripts. States are compared whole, so a change to
// either has to be made in both.
const Account kVerifiedAnn{"u1", "a@b.c", QStringLiteral("Ann"), std::nullopt};

Json serviceJson(const char* text) {
  return Json::parse(text);
}

// Holds the gateway and the parts it talks to. The folder, keyring and service outlive a gateway,
// so calling start() again within a test acts as a later run of the app over what the earlier one
// left behind.
class AccountsService : public AppFixture {
 protected:
  // published_ is declared after stream_ and gateway_, so it would be destroyed before them.
  // Letting go of both here means the subscription's callback cannot reach a vector that is
  // already gone.
  ~AccountsService() override {
    stream_.reset();
    gateway_.reset();
  }

  // May be called repeatedly. Changes to keyring_ or browserLimit_ take effect at the next call,
  // because the setup is filled in afresh here. Tests with a stalled answer pass a short limit so
  // that they need not wait 20 seconds.
  SharedAccountGateway& start(std::chrono::milliseconds limit = 20s) {
    SharedAccountGateway::Setup setup;
    setup.accountsBase = service_.base();
    setup.project = QString::fromLatin1(Service::kProject);
    setup.webBase = QUrl(QStringLiteral("https://web.nolvex.test/"));
    setup.sessionFolder = supportFolder();
    setup.http = http_;
    setup.keyring = keyring_;
    setup.clock = container().read(clockProvider);
    setup.opener = opener_;
    setup.requestLimit = limit;
    setup.browserLimit = browserLimit_;
    // The old subscription goes before the gateway it came from is replaced.
    stream_.reset();
    gateway_ = std::make_shared<SharedAccountGateway>(setup);
    published_.clear();
    // Subscribing delivers the current state at once, so published_ begins with the state the
    // gateway started in: SignedOut for a fresh folder, SignedIn for a kept session.
    stream_ = gateway_->changes({[this](AuthState state) { published_.push_back(state); }, {}});
    return *gateway_;
  }

  AuthResult verify(const QString& email = QStringLiteral("a@b.c"),
                    const QString& code = QStringLiteral("123456")) {
    std::optional<AuthResult> result;
    gateway_->verifyCode(email, code, [&](AuthResult r) { result = r; });
    EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }, 30000));
    // If the wait runs out, the expectation above has already failed the test, and a plain failure
    // is returned in place of reading an empty optional.
    return result.value_or(AuthResult::failed(AuthFailure::unknown));
  }
  // Signs in as Ann with the refresh token r1 and the access token x1.
  void signIn(qint64 expiresIn = 3600) {
    // An expiresIn of 0 makes x1 due for renewal from the start, which is how the tests force the
    // next token() call to contact the service.
    service_.answerNext(Service::kEmailVerify, 200,
                        Service::grant("u1", "a@b.c", "Ann", "r1", "x1", expiresIn));
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(verify().account);
  }
  // Waits for the gateway's answer. None is a valid answer here, so a separate flag records that
  // the callback ran.
  std::optional<QString> token() {
    bool answered = false;
    std::optional<QString> access;
    gateway_->token([&](std::optional<QString> t) {
      access = t;
      answered = true;
    });
    EXPECT_TRUE(pumpUntil([&] { return answered; }, 30000));
    return access;
  }
  // Runs an operation that reports a failure or none, and waits for it. None means success, so
  // arrival is again tracked by its own flag.
  std::optional<AuthFailure> failureOf(
      const std::function<void(AuthGateway::FailureDone)>& operation) {
    bool answered = false;
    std::optional<AuthFailure> failure;
    operation([&](std::optional<AuthFailure> f) {
      failure = f;
      answered = true;
    });
    EXPECT_TRUE(pumpUntil([&] { return answered; }, 30000));
    return failure;
  }

  QString sessionPath() const {
    return supportFolder() + QLatin1Char('/') + QLatin1String(SessionFile::kFileName);
  }
  // The session file's object; a discarded value when there is none.
  Json sessionFile() const {
    QFile file(sessionPath());
    if (!file.open(QIODevice::ReadOnly)) return Json(Json::value_t::discarded);
    return parseJson(file.readAll().toStdString());
  }
  void writeSessionFile(const QByteArray& text) const {
    QFile file(sessionPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    // Gives the prepared file the same owner-only mode that filePrivate() expects of files the
    // gateway writes.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
  bool filePrivate() const {
    const auto mode = QFile::permissions(sessionPath());
    // Qt reports the owner's rights and the current user's rights as separate flags, so both pairs
    // are listed. Comparing for equality instead of masking makes any group or other permission
    // fail the check.
    return mode == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                    QFileDevice::WriteUser);
  }
  std::optional<QString> keyringToken() const {
    return keyring_->held(kKeyringService, kKeyringEntry);
  }
  // Counts publications, not accounts: publishing the same signed-in state twice would give 2.
  int signedInCount() const {
    return int(std::count_if(published_.begin(), published_.end(),
                             [](const AuthState& s) { return signedInAccount(s) != nullptr; }));
  }

  Service service_;
  std::shared_ptr<FakeKeyring> keyring_ = std::make_shared<FakeKeyring>();
  std::shared_ptr<QtHttpClient> http_ = std::make_shared<QtHttpClient>();
  std::shared_ptr<RecordingOpenCommand> opener_ = std::make_shared<RecordingOpenCommand>();
  std::shared_ptr<SharedAccountGateway> gateway_;
  GatewayStream stream_;
  // States received since the latest start(), in order.
  std::vector<AuthState> published_;
  std::chrono::milliseconds browserLimit_ = 5s;
};

TEST_F(AccountsService, SendCodePostsTheTrimmedAddressAlone) {
  start();
  service_.answer(Service::kEmailStart, 200, Json::object());
  // The spaces around the address must be gone from the body checked below, which holds the
  // address and no other key.
  EXPECT_EQ(failureOf([&](auto done) { gateway_->sendCode(" a@b.c ", done); }), std::nullopt);
  ASSERT_EQ(service_.total(), 1);
  const auto request = service_.requestsTo(Service::kEmailStart).value(0);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, QStringLiteral("/v1/p/nolvex_test_01/auth/email/start"));
  EXPECT_EQ(request.header("content-type"), "application/json");
  EXPECT_EQ(request.header("authorization"), QByteArray());
  EXPECT_EQ(request.body, R"({"email":"a@b.c"})");
}

TEST_F(AccountsService, RefusalsMapToTheirFailuresAndKeepTheSession) {
  // The stalled row ends when the request limit does, so 2 seconds keeps the test short.
  start(2s);
  signIn();
  struct Row {
    const char* label;
    std::function<void(Service&)> script;
    AuthFailure expected;
  };
  const auto refusing = [](const char* code) {
    return [code](Service& s) { s.refuse(Service::kEmailVerify, 400, QString::fromLatin1(code)); };
  };
  // Several codes share one failure: locked counts as expired, and the three email codes all mean
  // that mail is down. An unlisted code, an error that is not text and a body that is not JSON all
  // become unknown, while no answer within the limit becomes offline.
  const Row rows[] = {
      {"bad_email", refusing("bad_email"), AuthFailure::badEmail},
      {"bad_code", refusing("bad_code"), AuthFailure::wrongCode},
      {"wrong_code", refusing("wrong_code"), AuthFailure::wrongCode},
      {"expired", refusing("expired"), AuthFailure::codeExpired},
      {"locked", refusing("locked"), AuthFailure::codeExpired},
      {"just_sent", refusing("just_sent"), AuthFailure::codeJustSent},
      {"slow_down", refusing("slow_down"), AuthFailure::tooMany},
      {"email_busy", refusing("email_busy"), AuthFailure::emailDown},
      {"email_failed", refusing("email_failed"), AuthFailure::emailDown},
      {"no_email", refusing("no_email"), AuthFailure::emailDown},
      {"other", refusing("other"), AuthFailure::unknown},
      {"no code",
       [](Service& s) { s.answer(Service::kEmailVerify, 422, serviceJson(R"({"error":7})")); },
       AuthFailure::unknown},
      {"500 not JSON", [](Service& s) { s.answerRaw(Service::kEmailVerify, 500, "<h1>down</h1>"); },
       AuthFailure::unknown},
      {"stalled", [](Service& s) { s.stall(Service::kEmailVerify); }, AuthFailure::offline},
  };
  // The rows run one after another on the same session, so damage done by one refusal would also
  // show in the rows after it.
  for (const Row& row : rows) {
    row.script(service_);
    EXPECT_EQ(verify().failure, row.expected) << row.label;
    EXPECT_EQ(gateway_->current(), AuthState(SignedIn{kVerifiedAnn})) << row.label;
  }
  // The one publication comes from signIn(); a refused verification while signed in publishes
  // nothing.
  EXPECT_EQ(signedInCount(), 1);
  EXPECT_EQ(keyringToken(), QStringLiteral("r1"));
}

TEST_F(AccountsService, VerifiedCodeSignsInOnceAndKeepsTheTokenInTheKeyring) {
  start();
  const Json granted = Service::grant("u1", "a@b.c", "Ann", "r1", "x1");
  service_.answer(Service::kEmailVerify, 200, granted);
  EXPECT_EQ(verify(" a@b.c ", " 123456 "), AuthResult::of(kVerifiedAnn));
  EXPECT_EQ(service_.requestsTo(Service::kEmailVerify).value(0).body,
            R"({"email":"a@b.c","code":"123456"})");
  EXPECT_EQ(published_, (std::vector<AuthState>{SignedOut{}, SignedIn{kVerifiedAnn}}));
  EXPECT_EQ(keyringToken(), QStringLiteral("r1"));
  // With the token in the keyring, the file describes the account alone and has no refresh key.
  EXPECT_EQ(sessionFile(), serviceJson(R"({"id":"u1","email":"a@b.c","name":"Ann"})"));
  EXPECT_TRUE(filePrivate());

  // The same account again: nothing published, and the name chosen here stays.
  EXPECT_EQ(failureOf([&](auto done) { gateway_->setDisplayName(" Annie ", done); }), std::nullopt);
  // The service still answers with the grant that says Ann, so Annie can only have come from the
  // session held here.
  EXPECT_EQ(verify().account->displayName, QStringLiteral("Annie"));
  // Still the two states from the first sign-in: neither the new name nor the repeated sign-in was
  // published.
  EXPECT_EQ(published_.size(), 2u);
  EXPECT_EQ(sessionFile()["name"], "Annie");

  // An answer that cannot be admitted changes nothing.
  Json lacking = Service::grant("u2", "b@b.c", nullptr, "r9", "x9");
  // Without an access token the grant is not whole. Although the status is 200, the result is
  // offline, and the grant's other values, u2 and r9, must not reach the state, the file or the
  // keyring.
  lacking.erase("access_token");
  service_.answer(Service::kEmailVerify, 200, lacking);
  EXPECT_EQ(verify().failure, AuthFailure::offline);
  EXPECT_EQ(signedInAccount(gateway_->current())->id, "u1");
  EXPECT_EQ(keyringToken(), QStringLiteral("r1"));
  EXPECT_EQ(sessionFile()["id"], "u1");
}

TEST_F(AccountsService, AccessTokenIsReusedUntilItsLastMinute) {
  start();
  signIn(3600);
  service_.answer(Service::kRefresh, 200, Service::grant("u1", "a@b.c", "Ann", "r2", "x2"));
  // x1 was granted for 3600 seconds. After 3539 it has 61 left and is reused; one second later it
  // has 60 left and is renewed.
  clock().advanceSeconds(3600 - 61);
  EXPECT_EQ(token(), QStringLiteral("x1"));
  EXPECT_EQ(service_.count(Service::kRefresh), 0);
  clock().advanceSeconds(1);
  EXPECT_EQ(token(), QStringLiteral("x2"));
  ASSERT_EQ(service_.count(Service::kRefresh), 1);
  EXPECT_EQ(service_.requestsTo(Service::kRefresh).value(0).body, R"({"refresh_token":"r1"})");
  // A renewal also replaces the refresh token, so the kept entry moves from r1 to r2.
  EXPECT_EQ(keyringToken(), QStringLiteral("r2"));
  EXPECT_EQ(token(), QStringLiteral("x2"));
  EXPECT_EQ(service_.count(Service::kRefresh), 1);
}

TEST_F(AccountsService, CallersDuringARenewalShareIt) {
  start();
  signIn(0);
  service_.answer(Service::kRefresh, 200, Service::grant("u1", "a@b.c", "Ann", "r2", "x2"));
  std::vector<std::optional<QString>> answers;
  gateway_->token([&](std::optional<QString> t) { answers.push_back(t); });
  // The event loop does not run between the two calls, so the second arrives while the first
  // renewal is still open. Both get x2 from one request.
  gateway_->token([&](std::optional<QString> t) { answers.push_back(t); });
  ASSERT_TRUE(pumpUntil([&] { return answers.size() == 2; }, 30000));
  EXPECT_EQ(answers,
            (std::vector<std::optional<QString>>{QStringLiteral("x2"), QStringLiteral("x2")}));
  EXPECT_EQ(service_.count(Service::kRefresh), 1);
}

TEST_F(AccountsService, RefusedRenewalEndsTheSessionUnlessANewerOneIsKept) {
  struct Row {
    const char* label;
    int status;
    std::optional<QString> keptMeanwhile;
  };
  const Row rows[] = {{"401, same token", 401, std::nullopt},
                      {"403, same token", 403, std::nullopt},
                      {"401, newer token", 401, QStringLiteral("r2")}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    start();
    signIn(0);
    // The refusal is meant for the first renewal and the grant for any that follows. In the rows
    // without a newer token, no access and a single request show that the gateway did not try
    // again.
    service_.refuseNext(Service::kRefresh, row.status, QStringLiteral("stale"));
    service_.answer(Service::kRefresh, 200, Service::grant("u1", "a@b.c", "Ann", "r3", "x3"));
    // The service counts across all rows, so each row compares with its own starting count: 0 to
    // 1, 1 to 2, then 2 to 4 for the row that renews twice.
    const int before = service_.count(Service::kRefresh);
    // Changes the entry behind the running gateway, as another run sharing the keyring could. A
    // refusal then concerns an outdated token and does not end the session.
    if (row.keptMeanwhile) keyring_->put(kKeyringService, kKeyringEntry, *row.keptMeanwhile);
    const std::optional<QString> access = token();
    const auto requests = service_.requestsTo(Service::kRefresh);
    if (row.keptMeanwhile) {
      EXPECT_EQ(access, QStringLiteral("x3"));
      ASSERT_EQ(service_.count(Service::kRefresh), before + 2);
      // The second attempt carries the token found in the keyring, and its grant then replaces
      // that with r3.
      EXPECT_EQ(requests.last().body, R"({"refresh_token":"r2"})");
      EXPECT_EQ(gateway_->current(), AuthState(SignedIn{kVerifiedAnn}));
      EXPECT_EQ(keyringToken(), QStringLiteral("r3"));
    } else {
      EXPECT_EQ(access, std::nullopt);
      EXPECT_EQ(service_.count(Service::kRefresh), before + 1);
      EXPECT_EQ(published_.back(), AuthState(SignedOut{}));
      EXPECT_TRUE(sessionFile().is_discarded());
      EXPECT_EQ(keyringToken(), std::nullopt);
    }
  }
}

TEST_F(AccountsService, FailedRenewalKeepsTheSessionForTheNextCaller) {
  start(1500ms);
  signIn(0);
  // Neither a 500 nor silence says that the refresh token is invalid, so unlike a 401 or 403 they
  // must leave the session, file and keyring entry alone.
  const std::function<void()> scripts[] = {
      [&] { service_.answerRaw(Service::kRefresh, 500, "oops"); },
      [&] { service_.stall(Service::kRefresh); },
  };
  int expectedRequests = 0;
  for (const auto& script : scripts) {
    script();
    EXPECT_EQ(token(), std::nullopt);
    // One request for each call: the gateway does not retry by itself but leaves that to the next
    // caller.
    EXPECT_EQ(service_.count(Service::kRefresh), ++expectedRequests);
    EXPECT_EQ(gateway_->current(), AuthState(SignedIn{kVerifiedAnn}));
    EXPECT_EQ(sessionFile()["id"], "u1");
    EXPECT_EQ(keyringToken(), QStringLiteral("r1"));
  }
  service_.answer(Service::kRefresh, 200, Service::grant("u1", "a@b.c", "Ann", "r2", "x2"));
  EXPECT_EQ(token(), QStringLiteral("x2"));
}

TEST_F(AccountsService, RenewalAnsweredAfterSigningOutSignsNobodyBackIn) {
  start();
  signIn(0);
  LoopbackHttpServer::Answer late;
  late.status = 200;
  late.contentType = "application/json";
  late.body = QByteArray::fromStdString(Service::grant("u1", "a@b.c", "Ann", "r2", "x2").dump());
  // The delay leaves time to sign out while the renewal is under way.
  late.delayMs = 300;
  service_.server().answer(Service::pathOf(Service::kRefresh), late);
  service_.answer(Service::kLogout, 200, Json::object());
  bool answered = false;
  std::optional<QString> access;
  gateway_->token([&](std::optional<QString> t) {
    access = t;
    answered = true;
  });
  // Signing out has to wait until the request has reached the service; otherwise no late answer
  // would be in play.
  ASSERT_TRUE(pumpUntil([&] { return service_.count(Service::kRefresh) == 1; }));
  gateway_->signOut({});
  ASSERT_TRUE(pumpUntil([&] { return answered; }, 30000));
  // The late grant is dropped: the waiting caller gets no token, and r2 is written neither to the
  // file nor to the keyring.
  EXPECT_EQ(access, std::nullopt);
  EXPECT_EQ(gateway_->current(), AuthState(SignedOut{}));
  EXPECT_TRUE(sessionFile().is_discarded());
  EXPECT_EQ(keyringToken(), std::nullopt);
}

TEST_F(AccountsService, DisplayNameOfOnlySpacesIsCleared) {
  start();
  // Without a session there is nothing to rename, and the call reports offline.
  EXPECT_EQ(failureOf([&](auto done) { gateway_->setDisplayName("Ann", done); }),
            AuthFailure::offline);
  signIn();
  EXPECT_EQ(failureOf([&](auto done) { gateway_->setDisplayName("   ", done); }), std::nullopt);
  EXPECT_TRUE(sessionFile()["name"].is_null());
  EXPECT_EQ(signedInAccount(gateway_->current())->displayName, std::nullopt);
  EXPECT_EQ(published_.size(), 2u);
  // The one request is the sign-in itself: the name is kept locally and the service is not told.
  EXPECT_EQ(service_.total(), 1);
}

TEST_F(AccountsService, DeletingTheAccountNeedsASessionAndEndsIt) {
  start();
  // Refused before anything is sent, as the request count below confirms.
  EXPECT_EQ(failureOf([&](auto done) { gateway_->deleteAccount(done); }), AuthFailure::staleSignIn);
  EXPECT_EQ(service_.total(), 0);

  signIn();
  service_.refuseNext(Service::kMe, 500, QStringLiteral("busy"));
  // A failed deletion must keep the user signed in, so that the second attempt still has a session
  // to work with.
  EXPECT_EQ(failureOf([&](auto done) { gateway_->deleteAccount(done); }), AuthFailure::unknown);
  EXPECT_EQ(gateway_->current(), AuthState(SignedIn{kVerifiedAnn}));

  service_.answer(Service::kMe, 200, Json::object());
  EXPECT_EQ(failureOf([&](auto done) { gateway_->deleteAccount(done); }), std::nullopt);
  // The first request to this path was the one answered with 500, so the successful one is the
  // last.
  const auto request = service_.requestsTo(Service::kMe).last();
  EXPECT_EQ(request.method, "DELETE");
  EXPECT_EQ(request.header("authorization"), "Bearer x1");
  // The service is sent the account's own address as confirmation, next to the bearer token.
  EXPECT_EQ(request.body, R"({"confirm":"a@b.c"})");
  EXPECT_EQ(gateway_->current(), AuthState(SignedOut{}));
  EXPECT_TRUE(sessionFile().is_discarded());
  EXPECT_EQ(keyringToken(), std::nullopt);
}

TEST_F(AccountsService, ConfirmingIdentityNeedsAFreshToken) {
  start();
  signIn(0);
  // The token from signIn(0) is due at once, so confirming has to renew first, and the refused
  // renewal shows up as a stale sign-in.
  service_.refuse(Service::kRefresh, 401, QStringLiteral("stale"));
  EXPECT_EQ(failureOf([&](auto done) { gateway_->confirmIdentity("unused", done); }),
            AuthFailure::staleSignIn);
  // The refusal still stands, but a token with an hour left needs no renewal and so never meets
  // it.
  signIn(3600);
  EXPECT_EQ(failureOf([&](auto done) { gateway_->confirmIdentity("unused", done); }), std::nullopt);
}

TEST_F(AccountsService, SigningOutLetsGoBeforeTellingTheService) {
  start();
  signIn();
  service_.answerRaw(Service::kLogout, 500, "down");
  bool fileGoneAtPublish = false;
  // Starts at -1 so that a publication that never came cannot pass for zero logout requests.
  int logoutsAtPublish = -1;
  // Records the file and the request count at the moment SignedOut is published. Subscribing first
  // delivers the current SignedIn state, which the early return skips.
  auto watcher = gateway_->changes({[&](AuthState state) {
                                      if (!std::holds_alternative<SignedOut>(state)) return;
                                      fileGoneAtPublish = sessionFile().is_discarded();
                                      logoutsAtPublish = service_.count(Service::kLogout);
                                    },
                                    {}});
  bool done = false;
  gateway_->signOut([&] { done = true; });
  // Checked without pumping the event loop, so the file removal and the publication must happen
  // inside signOut() itself. The request to the service follows later.
  EXPECT_TRUE(fileGoneAtPublish);
  EXPECT_EQ(logoutsAtPublish, 0);
  // The callback still comes when logout is answered with 500; the service's answer does not
  // decide whether the user is signed out.
  ASSERT_TRUE(pumpUntil([&] { return done; }, 30000));
  EXPECT_EQ(service_.requestsTo(Service::kLogout).value(0).body, R"({"refresh_token":"r1"})");
  EXPECT_EQ(published_, (std::vector<AuthState>{SignedOut{}, SignedIn{kVerifiedAnn}, SignedOut{}}));
  EXPECT_EQ(keyringToken(), std::nullopt);
  EXPECT_EQ(gateway_->current(), AuthState(SignedOut{}));
}

TEST_F(AccountsService, KeptSessionStartsSignedInWithoutTheService) {
  keyring_->deferred = true;
  keyring_->put(kKeyringService, kKeyringEntry, QStringLiteral("r1"));
  writeSessionFile(R"({"id":"u1","email":"a@b.c","name":"Ann"})");
  start();
  // Read straight after start(), with no event loop run and no request scripted, so the state
  // comes from the session file.
  EXPECT_EQ(gateway_->current(), AuthState(SignedIn{kVerifiedAnn}));
  EXPECT_EQ(published_, (std::vector<AuthState>{SignedIn{kVerifiedAnn}}));
  service_.answer(Service::kRefresh, 200, Service::grant("u1", "a@b.c", "Ann", "r2", "x2"));
  EXPECT_EQ(token(), QStringLiteral("x2"));
  // Access tokens are not kept on disk, so the first token() of a new run renews with the refresh
  // token from the keyring.
  EXPECT_EQ(service_.requestsTo(Service::kRefresh).value(0).body, R"({"refresh_token":"r1"})");
}

TEST_F(AccountsService, SessionFilesThatCannotStandStartSignedOut) {
  struct Row {
    const char* label;
    QByteArray file;
    std::optional<QString> keyring;
  };
  // The first five rows have a token in the keyring, so their file alone is what fails. The last
  // has a sound file but no token to go with it. A value of the wrong type refuses the whole file
  // instead of being read as missing.
  const Row rows[] = {
      {"number under refresh", R"({"id":"u1","email":"a@b.c","name":"Ann","refresh":5})", "r1"},
      {"number under name", R"({"id":"u1","email":"a@b.c","name":3})", "r1"},
      {"no name", R"({"id":"u1","email":"a@b.c"})", "r1"},
      {"empty id", R"({"id":"","email":"a@b.c","name":null})", "r1"},
      {"not JSON", "{id", "r1"},
      {"keyring without token", R"({"id":"u1","email":"a@b.c","name":null})", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    // A new keyring for each row, so that r1 from an earlier row cannot stand in for the token the
    // last row lacks.
    keyring_ = std::make_shared<FakeKeyring>();
    if (row.keyring) keyring_->put(kKeyringService, kKeyringEntry, *row.keyring);
    writeSessionFile(row.file);
    start();
    EXPECT_EQ(gateway_->current(), AuthState(SignedOut{}));
    EXPECT_EQ(token(), std::nullopt);
    EXPECT_EQ(service_.total(), 0);
    QFile::remove(sessionPath());
  }
}

TEST_F(AccountsService, WithoutAKeyringTheFileKeepsTheTokenPrivately) {
  keyring_->reachable = false;
  start();
  ::testing::internal::CaptureStderr();
  signIn();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Nolvex: no keyring keeps the sign-in"), std::string::npos) << printed;
  // The warning must not contain the refresh token.
  EXPECT_EQ(printed.find("r1"), std::string::npos) << printed;
  // Without a keyring the token goes under the refresh key, the one addition to the file's usual
  // content.
  EXPECT_EQ(sessionFile(),
            serviceJson(R"({"id":"u1","email":"a@b.c","name":"Ann","refresh":"r1"})"));
  EXPECT_TRUE(filePrivate());

  // A later run that finds a keyring moves the token into it.
  keyring_ = std::make_shared<FakeKeyring>();
  start();
  EXPECT_EQ(gateway_->current(), AuthState(SignedIn{kVerifiedAnn}));
  EXPECT_EQ(keyringToken(), QStringLiteral("r1"));
  // Once the keyring holds the token, the file is written again without it, so the token is not
  // kept in two places.
  EXPECT_EQ(sessionFile(), serviceJson(R"({"id":"u1","email":"a@b.c","name":"Ann"})"));
  EXPECT_TRUE(filePrivate());
  EXPECT_EQ(service_.count(Service::kRefresh), 0);
}

TEST_F(AccountsService, NameSetWhileTheKeyringAnswersKeepsTheSession) {
  keyring_->deferred = true;
  keyring_->put(kKeyringService, kKeyringEntry, QStringLiteral("r1"));
  writeSessionFile(R"({"id":"u1","email":"a@b.c","name":"Ann"})");
  start();
  EXPECT_EQ(failureOf([&](auto done) { gateway_->setDisplayName("Bo", done); }), std::nullopt);
  // The file is rewritten before anything has asked for the token. It must neither lose the
  // session nor gain a refresh key, and token() below still has to find r1 in the keyring.
  EXPECT_EQ(sessionFile(), serviceJson(R"({"id":"u1","email":"a@b.c","name":"Bo"})"));
  service_.answer(Service::kRefresh, 200, Service::grant("u1", "a@b.c", "Ann", "r2", "x2"));
  EXPECT_EQ(token(), QStringLiteral("x2"));
  // The renewal's grant says Ann, but the name set here wins.
  EXPECT_EQ(signedInAccount(gateway_->current())->displayName, QStringLiteral("Bo"));
}

TEST_F(AccountsService, UnreadableKeyringKeepsTheSessionUntilItAnswers) {
  keyring_->put(kKeyringService, kKeyringEntry, QStringLiteral("r1"));
  writeSessionFile(R"({"id":"u1","email":"a@b.c","name":"Ann"})");
  // A keyring that cannot be read differs from one that answers without a token: the latter starts
  // signed out, while this one leaves the session waiting.
  keyring_->reachable = false;
  ::testing::internal::CaptureStderr();
  start();
  EXPECT_EQ(token(), std::nullopt);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("could not read the sign-in from the keyring"), std::string::npos);
  EXPECT_EQ(gateway_->current(), AuthState(SignedIn{kVerifiedAnn}));
  EXPECT_EQ(sessionFile()["id"], "u1");

  keyring_->reachable = true;
  service_.answer(Service::kRefresh, 200, Service::grant("u1", "a@b.c", "Ann", "r2", "x2"));
  // The failed read is not remembered as final; the next call asks the keyring again and can then
  // renew.
  EXPECT_EQ(token(), QStringLiteral("x2"));
}

TEST_F(AccountsService, BrowserSignInExchangesTheReturnedCode) {
  start();
  EXPECT_EQ(gateway_->desktopPage(51234, "ab").toString(),
            "https://web.nolvex.test/desktop-login/?port=51234&state=ab");

  service_.answer(Service::kExchange, 200, Service::grant("u1", "a@b.c", "Ann", "r1", "x1"));
  std::optional<AuthResult> result;
  gateway_->signInWithGoogle([&](AuthResult r) { result = r; });
  ASSERT_EQ(opener_->opened.size(), 1);
  const QUrlQuery page(opener_->opened.last());
  // The opened page carries the port on which the gateway waits for the browser to come back, so
  // the test plays the browser by connecting there.
  const auto port = page.queryItemValue("port").toUShort();
  RawHttpClient browser(port);
  ASSERT_TRUE(browser.connected());
  // The state value from the page is sent back with the code, tying the return to this sign-in.
  const QByteArray target = "/?code=c0de&state=" + page.queryItemValue("state").toLatin1();
  ASSERT_TRUE(browser.send(
      "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n\r\n"));
  ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }, 30000));
  EXPECT_EQ(*result, AuthResult::of(kVerifiedAnn));
  EXPECT_EQ(service_.requestsTo(Service::kExchange).value(0).body, R"({"code":"c0de"})");

  result.reset();
  gateway_->signInWithGoogle([&](AuthResult r) { result = r; });
  gateway_->cancelBrowserSignIn();
  ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->failure, AuthFailure::cancelled);

  // The limit is handed over in start(), so a new gateway is needed for it to apply. Running out
  // of time reports the same failure as cancelling.
  browserLimit_ = 200ms;
  start();
  result.reset();
  gateway_->signInWithGoogle([&](AuthResult r) { result = r; });
  ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->failure, AuthFailure::cancelled);

  result.reset();
  gateway_->signInWithGoogle([&](AuthResult r) { result = r; });
  const QUrlQuery refusedPage(opener_->opened.last());
  const auto refusedPort = refusedPage.queryItemValue("port").toUShort();
  RawHttpClient declining(refusedPort);
  // A return with an error in place of a code ends the attempt at once as unknown, not as
  // cancelled.
  ASSERT_TRUE(declining.send(
      "GET /?error=access_denied&state=" + refusedPage.queryItemValue("state").toLatin1() +
      " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(refusedPort) + "\r\n\r\n"));
  ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->failure, AuthFailure::unknown);

  result.reset();
  // When the page cannot be opened there is no browser to wait for, and the attempt fails as
  // offline.
  opener_->starts = false;
  gateway_->signInWithGoogle([&](AuthResult r) { result = r; });
  ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->failure, AuthFailure::offline);
  // Of the five attempts, the first alone returned a code, so there was one exchange.
  EXPECT_EQ(service_.count(Service::kExchange), 1);
}

TEST_F(AccountsService, StartUpBindsOneGatewayOverTheSessionFolder) {
  writeSessionFile(R"({"id":"u1","email":"a@b.c","name":"Ann","refresh":"r1"})");
  container().overrideWith(credentialStoreProvider, std::shared_ptr<CredentialStore>(keyring_));
  // start() is not used here: the binding builds the gateway from the container, so the keyring
  // override has to be in place first.
  bindAccountGateway(container());
  const auto bound =
      std::dynamic_pointer_cast<SharedAccountGateway>(container().read(authGatewayProvider));
  ASSERT_TRUE(bound);
  EXPECT_EQ(bound->current(), AuthState(SignedIn{kVerifiedAnn}));
  EXPECT_TRUE(bound->accountsAvailable());
  // The token written in the file has moved to the keyring, the same move as in a later run that
  // finds one.
  EXPECT_EQ(keyringToken(), QStringLiteral("r1"));
}

// Fails every folder lookup with the reason "no home", which the test below looks for in the
// printed warning.
class NoFolders final : public AppFolders {
 public:
  Result<QString> applicationSupport() const override { return failed(); }
  Result<QString> documents() const override { return failed(); }
  Result<QString> temporary() const override { return failed(); }

 private:
  static Result<QString> failed() { return Result<QString>::failure(QStringLiteral("no home")); }
};

TEST(AccountGatewayBinding, WithoutAFolderTheRunKeepsNoSessionFile) {
  Container container;
  container.overrideWith(appFoldersProvider,
                         std::shared_ptr<const AppFolders>(std::make_shared<NoFolders>()));
  auto keyring = std::make_shared<FakeKeyring>();
  container.overrideWith(credentialStoreProvider, std::shared_ptr<CredentialStore>(keyring));
  container.overrideWith(httpClientProvider,
                         std::shared_ptr<HttpClient>(std::make_shared<FakeHttpClient>()));
  ::testing::internal::CaptureStderr();
  bindAccountGateway(container);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Nolvex: no folder to keep the sign-in in — no home"), std::string::npos)
      << printed;
  const auto bound =
      std::dynamic_pointer_cast<SharedAccountGateway>(container.read(authGatewayProvider));
  // The missing folder does not stop the binding: a gateway is still there, starting signed out.
  ASSERT_TRUE(bound);
  EXPECT_EQ(bound->current(), AuthState(SignedOut{}));
  // With no session file there is no account to find a token for, so the keyring is not read at
  // all.
  EXPECT_EQ(keyring->reads, 0);
}

TEST(TokenGrant, ReadsOnlyWholeGrants) {
  struct Row {
    const char* label;
    const char* body;
    std::optional<qint64> expiresIn;  // none: the grant is refused
    std::optional<QString> name;
  };
  // A missing or null name is accepted as none, and a missing life as 0, which makes the token due
  // at once. The same fields with a wrong type refuse the grant. Fractions are cut, so 59.9 gives
  // 59.
  const Row rows[] = {
      {"whole",
       R"({"user":{"id":"u","email":"e","name":"N"},"refresh_token":"r","access_token":"a","expires_in":3600})",
       3600, QStringLiteral("N")},
      {"fraction cut",
       R"({"user":{"id":"u","email":"e"},"refresh_token":"r","access_token":"a","expires_in":59.9})",
       59, std::nullopt},
      {"no life",
       R"({"user":{"id":"u","email":"e","name":null},"refresh_token":"r","access_token":"a"})", 0,
       std::nullopt},
      {"life as text",
       R"({"user":{"id":"u","email":"e"},"refresh_token":"r","access_token":"a","expires_in":"60"})",
       std::nullopt, std::nullopt},
      {"name as number",
       R"({"user":{"id":"u","email":"e","name":4},"refresh_token":"r","access_token":"a"})",
       std::nullopt, std::nullopt},
      {"empty id", R"({"user":{"id":"","email":"e"},"refresh_token":"r","access_token":"a"})",
       std::nullopt, std::nullopt},
      {"no refresh", R"({"user":{"id":"u","email":"e"},"access_token":"a"})", std::nullopt,
       std::nullopt},
      {"user as text", R"({"user":"u","refresh_token":"r","access_token":"a"})", std::nullopt,
       std::nullopt},
  };
  for (const Row& row : rows) {
    const std::optional<TokenGrant> grant = TokenGrant::read(serviceJson(row.body));
    ASSERT_EQ(grant.has_value(), row.expiresIn.has_value()) << row.label;
    // Refused rows have no grant to look into.
    if (!grant) continue;
    EXPECT_EQ(grant->expiresIn, *row.expiresIn) << row.label;
    EXPECT_EQ(grant->name, row.name) << row.label;
  }
}

TEST(LocalFiles, OnlyPlainKeysInAKnownFolderHaveAFile) {
  QTemporaryDir dir;
  const LocalFiles files(dir.path());
  // A dot, a path step, a slash, an empty key and a letter outside ASCII are each refused for
  // writing and reading alike, so a key cannot name a path of its own.
  for (const char* key : {"a.b", "../x", "a/b", "", "sé"}) {
    EXPECT_FALSE(files.writeLocal(QString::fromUtf8(key), QStringLiteral("{}"))) << key;
    EXPECT_EQ(files.readLocal(QString::fromUtf8(key)), std::nullopt) << key;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
  ASSERT_TRUE(files.writeLocal("Plain_key_9", QStringLiteral("{}")));
  EXPECT_EQ(files.readLocal("Plain_key_9"), QStringLiteral("{}"));
  // Writing none removes the file and counts as success.
  EXPECT_TRUE(files.writeLocal("Plain_key_9", std::nullopt));
  EXPECT_EQ(files.readLocal("Plain_key_9"), std::nullopt);

  const LocalFiles folderless(std::nullopt);
  // With no folder even a well-formed key cannot be written.
  EXPECT_FALSE(folderless.writeLocal(QString::fromLatin1(SessionFile::kKey), QStringLiteral("{}")));
  // The fixture opens the session file by kFileName, while LocalFiles is given kKey, so the two
  // constants have to agree.
  EXPECT_EQ(QString::fromLatin1(SessionFile::kKey) + ".json",
            QString::fromLatin1(SessionFile::kFileName));
}

}  // namespace
}  // namespace nolvex::testing
