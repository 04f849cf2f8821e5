/*
 * Keeps one account session in memory, mirrors it to a session file and the keyring, and talks to
 * the accounts service over HTTP. Sign-in by emailed code or through the browser ends in admit(),
 * which takes over the granted tokens, saves the session and tells listeners of a new account.
 * Later, token() hands out the access token or runs one shared renewal, after any pending keyring
 * read. A renewal refused with 401 or 403 goes to rescue(), which retries with a newer stored
 * token or ends in forget(). Answers arrive later, so session_ tells whether they still concern
 * the present session.
 */
#include "state/account/SharedAccountGateway.h"

#include <QUrlQuery>

#include "BuildSettings.h"
#include "core/Clock.h"
#include "core/Diagnostics.h"
#include "core/cells/Container.h"
#include "models/account/StoredSession.h"
#include "platform/CredentialStoreCell.h"
#include "platform/HttpClient.h"
#include "platform/OpenCommand.h"
#include "platform/PlatformCells.h"
#include "state/account/AccountServiceAnswers.h"
#include "state/account/DesktopBrowserSignIn.h"
#include "state/account/SessionFile.h"

namespace nolvex {

namespace {

// An access token with no more than this left is renewed before it is handed out.
constexpr qint64 kAccessMarginSeconds = 60;

QString sessionKey() {
  return QString::fromLatin1(SessionFile::kKey);
}

QString keyringService() {
  return QString::fromLatin1(SessionFile::kKeyringService);
}

QString keyringEntry() {
  return QString::fromLatin1(SessionFile::kKeyringEntry);
}

// The base address with the path appended, whether or not the base ends in slashes.
QUrl addressUnder(const QUrl& base, const QString& path) {
  // The path must bring its own leading slash: a base ending in "//" loses both slashes before
  // "/privacy" is appended, which leaves exactly one between them.
  QString text = base.toString();
  while (text.endsWith(QLatin1Char('/'))) text.chop(1);
  return QUrl(text + path);
}

void answerFailure(const AuthGateway::FailureDone& done, std::optional<AuthFailure> failure) {
  if (done) done(failure);
}

// Running out of time counts as a cancellation, so callers cannot tell the two apart. A refusal
// leaves the switch and becomes unknown.
AuthFailure failureOfBrowser(BrowserSignInFailure failure) {
  switch (failure) {
    case BrowserSignInFailure::cancelled:
    case BrowserSignInFailure::timedOut:
      return AuthFailure::cancelled;
    case BrowserSignInFailure::unreachable:
      return AuthFailure::offline;
    case BrowserSignInFailure::refused:
      break;
  }
  return AuthFailure::unknown;
}

}  // namespace

// The two time limits are not set here, so they keep the defaults of the struct: 20 seconds for a
// request and 300 for the browser.
SharedAccountGateway::Setup SharedAccountGateway::Setup::fromBuild(
    Container& container, std::optional<QString> sessionFolder) {
  Setup setup;
  setup.accountsBase = QUrl(QString::fromUtf8(build::kAccountsUrl));
  setup.project = QString::fromUtf8(build::kAccountsProject);
  setup.webBase = QUrl(QString::fromUtf8(build::kWebsiteUrl));
  setup.sessionFolder = std::move(sessionFolder);
  setup.http = container.read(httpClientProvider);
  setup.keyring = container.read(credentialStoreProvider);
  setup.clock = container.read(clockProvider);
  setup.opener = container.read(openCommandProvider);
  return setup;
}

template <class F>
auto SharedAccountGateway::whileAlive(F fn) {
  // Holds life_ weakly, so a waiting callback does not prolong the gateway's life. The wrapper
  // returns nothing, which rules it out for callbacks whose result is needed.
  return [life = std::weak_ptr<int>(life_), fn = std::move(fn)](auto&&... args) {
    if (life.lock()) fn(std::forward<decltype(args)>(args)...);
  };
}

// files_ and browser_ are built from setup_, not from the moved-from parameter, which works
// because setup_ is declared before them. life_ has its value before the body runs, so the keyring
// callbacks started below can already be wrapped.
SharedAccountGateway::SharedAccountGateway(Setup setup)
    : setup_(std::move(setup)),
      files_(setup_.sessionFolder),
      browser_(std::make_unique<DesktopBrowserSignIn>(setup_.opener, setup_.browserLimit)),
      accessExpiry_(QDateTime::fromSecsSinceEpoch(0)) {
  const std::optional<QString> text = files_.readLocal(sessionKey());
  const std::optional<StoredSession> stored = text ? StoredSession::fromText(*text) : std::nullopt;
  // A file that is absent or cannot be parsed means starting signed out.
  if (!stored) return;
  account_ = stored->account;
  if (stored->refresh) {
    // Kept by a run without a keyring: it moves into the keyring once one takes it.
    refresh_ = stored->refresh;
    // This leaves the file alone until the keyring answers. Once the write succeeds, save()
    // rewrites the file without the token.
    keepRefreshInKeyring();
  } else {
    // account_ is already set, so current() reports a signed-in user while the token is still
    // being read. A token() call made meanwhile waits in afterSecret().
    fetchSecret();
  }
}

// Defined here because the header only forward-declares DesktopBrowserSignIn, and unique_ptr needs
// the full type to delete it. life_ is the last member and so the first destroyed: a wrapped
// callback that fires while the others go down does nothing.
SharedAccountGateway::~SharedAccountGateway() = default;

// The gateway keeps only a weak reference, so the returned stream is what holds the subscription,
// and dropping it unsubscribes. The sink gets the current state before this call returns.
GatewayStream SharedAccountGateway::changes(GatewaySink<AuthState> sink) {
  auto held = std::make_shared<GatewaySink<AuthState>>(std::move(sink));
  sinks_.push_back(held);
  if (held->next) held->next(current());
  return held;
}

AuthState SharedAccountGateway::current() const {
  if (account_) return SignedIn{*account_};
  return SignedOut{};
}

// Strong references are gathered before any callback runs, because a callback may subscribe or
// drop a stream and so change sinks_ or free a sink during the loop.
void SharedAccountGateway::publish(const AuthState& state) {
  std::vector<std::shared_ptr<GatewaySink<AuthState>>> live;
  std::erase_if(sinks_, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : sinks_) {
    if (auto sink = weak.lock()) live.push_back(std::move(sink));
  }
  for (const auto& sink : live) {
    if (sink->next) sink->next(state);
  }
}

// Password accounts are not offered here: both password entry points answer at once and send
// nothing.
void SharedAccountGateway::signIn(const QString&, const QString&, ResultDone done) {
  if (done) done(AuthResult::failed(AuthFailure::notConfigured));
}

void SharedAccountGateway::signUp(const QString&, const QString&, ResultDone done) {
  if (done) done(AuthResult::failed(AuthFailure::notConfigured));
}

// Reports success without sending mail, in line with emailVerified(), which holds for whoever is
// signed in.
void SharedAccountGateway::sendVerificationEmail(FailureDone done) {
  answerFailure(done, std::nullopt);
}

void SharedAccountGateway::refreshEmailVerified(FlagDone done) {
  if (done) done(account_.has_value());
}

void SharedAccountGateway::changePassword(const QString&, const QString&, FailureDone done) {
  answerFailure(done, AuthFailure::noPassword);
}

void SharedAccountGateway::sendPasswordReset(const QString&, FailureDone done) {
  answerFailure(done, AuthFailure::noPassword);
}

// The shared path to the service. With project "demo" and route "/auth/refresh" the path becomes
// /v1/p/demo/auth/refresh. The callback is wrapped here, so callers may capture this without a
// guard of their own. It must not be empty, since it is called unchecked.
void SharedAccountGateway::send(const QByteArray& method, const QString& route, const Json& body,
                                const std::optional<QString>& bearer, AnswerDone done) {
  HttpRequest request;
  request.method = method;
  request.url =
      addressUnder(setup_.accountsBase, QStringLiteral("/v1/p/") + setup_.project + route);
  request.jsonBody = body;
  if (bearer) request.headers.append({"authorization", "Bearer " + bearer->toUtf8()});
  const int limitMs = int(setup_.requestLimit.count());
  // One limit serves both timeouts; the default of 20 seconds gives 20000 ms.
  request.timeoutMs = limitMs;
  request.totalTimeoutMs = limitMs;
  // Codes and tokens travel in every body: never in the clear, never redirected.
  request.secureOnly = true;
  setup_.http->send(request, whileAlive([done = std::move(done)](const HttpResponse& response) {
                      done(ServiceAnswer::of(response));
                    }));
}

void SharedAccountGateway::sendCode(const QString& email, FailureDone done) {
  Json body = Json::object();
  body["email"] = toUtf8(email.trimmed());
  send("POST", QStringLiteral("/auth/email/start"), body, std::nullopt,
       [done = std::move(done)](const ServiceAnswer& answer) {
         answerFailure(done, answer.kind == ServiceAnswer::Kind::success
                                 ? std::nullopt
                                 : std::optional<AuthFailure>(failureOf(answer)));
       });
}

// The address is trimmed just as in sendCode(), so stray spaces do not make the two requests
// differ. The result starts as a failure and is replaced only when admit() accepts the grant, so a
// success answer with an unreadable body still reports a failure.
void SharedAccountGateway::verifyCode(const QString& email, const QString& code, ResultDone done) {
  Json body = Json::object();
  body["email"] = toUtf8(email.trimmed());
  body["code"] = toUtf8(code.trimmed());
  send("POST", QStringLiteral("/auth/email/verify"), body, std::nullopt,
       [this, done = std::move(done)](const ServiceAnswer& answer) {
         AuthResult result = AuthResult::failed(failureOf(answer));
         if (answer.kind == ServiceAnswer::Kind::success) {
           if (const auto account = admit(answer)) result = AuthResult::of(*account);
         }
         if (done) done(result);
       });
}

// Two steps: the browser run brings back a one-time code, then the service exchanges it for
// tokens. The page callback stays unwrapped because it has to return a URL, which whileAlive()
// cannot pass on.
void SharedAccountGateway::signInWithGoogle(ResultDone done) {
  browser_->run([this](quint16 port, const QString& state) { return desktopPage(port, state); },
                whileAlive([this, done = std::move(done)](const BrowserReturn& returned) {
                  // A return with neither code nor reason is taken as refused, which
                  // failureOfBrowser() turns into unknown.
                  if (!returned.code) {
                    if (done)
                      done(AuthResult::failed(failureOfBrowser(
                          returned.failure.value_or(BrowserSignInFailure::refused))));
                    return;
                  }
                  Json body = Json::object();
                  body["code"] = toUtf8(*returned.code);
                  send("POST", QStringLiteral("/auth/exchange"), body, std::nullopt,
                       [this, done](const ServiceAnswer& answer) {
                         AuthResult result = AuthResult::failed(failureOf(answer));
                         if (answer.kind == ServiceAnswer::Kind::success) {
                           if (const auto account = admit(answer))
                             result = AuthResult::of(*account);
                         }
                         if (done) done(result);
                       });
                }));
}

QUrl SharedAccountGateway::privacyPage() const {
  return addressUnder(setup_.accountsBase, QStringLiteral("/privacy"));
}

QUrl SharedAccountGateway::desktopPage(quint16 port, const QString& state) const {
  QUrl page = addressUnder(setup_.webBase, QStringLiteral("/desktop-login/"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("port"), QString::number(port));
  query.addQueryItem(QStringLiteral("state"), state);
  page.setQuery(query);
  return page;
}

void SharedAccountGateway::cancelBrowserSignIn() {
  browser_->cancel();
}

void SharedAccountGateway::reopenBrowser() {
  browser_->reopen();
}

void SharedAccountGateway::offerPopup(std::function<void(Account)>) {}

void SharedAccountGateway::finishIfReturning(AccountDone done) {
  if (done) done(std::nullopt);
}

// Takes over a grant from sign-in or renewal. An unreadable one returns before any member changes,
// so an existing session survives it.
std::optional<Account> SharedAccountGateway::admit(const ServiceAnswer& answer) {
  const std::optional<TokenGrant> grant = TokenGrant::read(answer.body);
  if (!grant) return std::nullopt;
  std::optional<QString> name = grant->name;
  // A name set here for the same account outlives what the service still knows.
  if (account_ && account_->id == grant->userId && account_->displayName)
    name = account_->displayName;
  // Both comparisons must come before the members are overwritten below; afterwards they would
  // find no difference.
  const bool newAccount = !account_ || account_->id != grant->userId;
  const bool newRefresh = refresh_ != grant->refreshToken;
  account_ = Account{grant->userId, grant->email, name, std::nullopt};
  refresh_ = grant->refreshToken;
  access_ = grant->accessToken;
  // The service gives a lifetime in seconds, counted here from the moment the answer is handled.
  accessExpiry_ = setup_.clock->now().addSecs(grant->expiresIn);
  secretUnread_ = false;
  // Makes a keyring read or renewal begun earlier stale; otherwise its late answer could put an
  // older refresh token back.
  ++session_;
  save();
  if (newRefresh) keepRefreshInKeyring();
  // A renewal for the same account stays silent, so listeners hear of a change of user and not of
  // each new token.
  if (newAccount) publish(SignedIn{*account_});
  return account_;
}

// With a grant of 3600 seconds, the token is reused up to second 3539. At 3540 exactly 60 seconds
// are left, the strict comparison fails and a renewal starts. Callers arriving meanwhile join
// renewal_, so the refresh token is sent once for the whole group.
void SharedAccountGateway::token(TokenDone done) {
  if (access_ && accessExpiry_ > setup_.clock->now().addSecs(kAccessMarginSeconds)) {
    if (done) done(access_);
    return;
  }
  if (renewal_) {
    renewal_->push_back(std::move(done));
    return;
  }
  renewal_.emplace();
  renewal_->push_back(std::move(done));
  afterSecret([this] {
    renew(true, [this](std::optional<QString> access) {
      // The list is moved out and cleared before the waiters run, so one that calls token() again
      // meets no finished renewal and cannot alter the list being walked.
      std::vector<TokenDone> waiting = std::move(*renewal_);
      renewal_.reset();
      for (const TokenDone& waiter : waiting) {
        if (waiter) waiter(access);
      }
    });
  });
}

// Calls done once on every path, which token() relies on to release its waiters. mayRetry is true
// for the first attempt and false for the one started by rescue(), which limits a renewal to two
// requests.
void SharedAccountGateway::renew(bool mayRetry, TokenDone done) {
  if (!refresh_) {
    done(std::nullopt);
    return;
  }
  const QString refused = *refresh_;
  const quint64 session = session_;
  Json body = Json::object();
  body["refresh_token"] = toUtf8(refused);
  send("POST", QStringLiteral("/auth/refresh"), body, std::nullopt,
       [this, refused, session, mayRetry, done = std::move(done)](const ServiceAnswer& answer) {
         // Signed out or signed in anew meanwhile: this answer belongs to no session any more.
         if (session != session_) {
           done(std::nullopt);
           return;
         }
         if (answer.kind == ServiceAnswer::Kind::success) {
           // admit() runs first, so access_ is already the new token when it is read.
           done(admit(answer) ? access_ : std::nullopt);
           return;
         }
         // Only these two statuses count as a verdict on the refresh token itself.
         if (answer.kind == ServiceAnswer::Kind::refusal &&
             (answer.status == 401 || answer.status == 403)) {
           rescue(refused, mayRetry, done);
           return;
         }
         // Unreachable or failing: the session stays, and the next caller tries again.
         done(std::nullopt);
       });
}

// Suppose this run sent R1 and was refused. If the store now holds R2, R2 is tried once; if it
// still holds R1 or nothing, the session is forgotten.
void SharedAccountGateway::rescue(const QString& refused, bool mayRetry, TokenDone done) {
  // Another run may have renewed the session meanwhile: its file and keyring then hold a newer
  // refresh token.
  const std::optional<QString> noted = account_ ? std::optional(account_->id) : std::nullopt;
  const quint64 session = session_;
  auto decide = [this, refused, mayRetry, noted, session, done](std::optional<Account> account,
                                                                std::optional<QString> refresh) {
    // The keyring read may take a while, and a sign-in or sign-out during it takes precedence over
    // what was stored.
    if (session != session_) {
      done(std::nullopt);
      return;
    }
    account_ = std::move(account);
    refresh_ = std::move(refresh);
    ++session_;
    if (account_ && refresh_ && *refresh_ != refused && mayRetry) {
      // Listeners are told here because account_ already carries the stored id, so admit() would
      // see no change of account after the second renewal.
      if (account_->id != noted) publish(current());
      renew(false, done);
      return;
    }
    forget();
    done(std::nullopt);
  };
  const std::optional<QString> text = files_.readLocal(sessionKey());
  const std::optional<StoredSession> stored = text ? StoredSession::fromText(*text) : std::nullopt;
  if (!stored) {
    decide(std::nullopt, std::nullopt);
  } else if (stored->refresh) {
    decide(stored->account, stored->refresh);
  } else {
    setup_.keyring->read(keyringService(), keyringEntry(),
                         whileAlive([decide, account = stored->account](
                                        const Result<std::optional<QString>>& secret) {
                           // A keyring error counts as no token here, just like an empty entry.
                           decide(account, secret.ok() ? secret.value() : std::optional<QString>());
                         }));
  }
}

// Clears memory, file and keyring entry, and only then publishes, so a listener that asks
// current() gets the same answer. With account_ empty, save() deletes the file.
void SharedAccountGateway::forget() {
  account_.reset();
  refresh_.reset();
  access_.reset();
  secretUnread_ = false;
  ++session_;
  save();
  setup_.keyring->remove(keyringService(), keyringEntry(), {});
  publish(SignedOut{});
}

// The refresh token is copied first because forget() clears it and the service still needs it to
// end the session. Without one there is nothing to send, and done runs at once.
void SharedAccountGateway::signOut(std::function<void()> done) {
  const std::optional<QString> refresh = refresh_;
  forget();
  if (!refresh) {
    if (done) done();
    return;
  }
  Json body = Json::object();
  body["refresh_token"] = toUtf8(*refresh);
  // Whatever the service answers, this device has already let go of the session.
  send("POST", QStringLiteral("/auth/logout"), body, std::nullopt,
       [done = std::move(done)](const ServiceAnswer&) {
         if (done) done();
       });
}

// Kept on this device: nothing is sent to the service. A name of blanks only is stored as no name.
void SharedAccountGateway::setDisplayName(const QString& name, FailureDone done) {
  if (!account_) {
    answerFailure(done, AuthFailure::offline);
    return;
  }
  const QString trimmed = name.trimmed();
  account_ = Account{account_->id, account_->email,
                     trimmed.isEmpty() ? std::nullopt : std::optional(trimmed), std::nullopt};
  save();
  answerFailure(done, std::nullopt);
}

// There is no password to check, so the argument is ignored and a usable access token serves as
// the confirmation.
void SharedAccountGateway::confirmIdentity(const QString&, FailureDone done) {
  token([done = std::move(done)](std::optional<QString> access) {
    answerFailure(done, access ? std::nullopt : std::optional(AuthFailure::staleSignIn));
  });
}

// The account is copied up front, so the confirmation carries the address of the account that
// asked even if account_ changes while token() waits. The local session goes only after the
// service reports success.
void SharedAccountGateway::deleteAccount(FailureDone done) {
  const std::optional<Account> held = account_;
  if (!held) {
    answerFailure(done, AuthFailure::staleSignIn);
    return;
  }
  token([this, held, done = std::move(done)](std::optional<QString> access) {
    if (!access) {
      answerFailure(done, AuthFailure::staleSignIn);
      return;
    }
    Json body = Json::object();
    body["confirm"] = toUtf8(held->email);
    send("DELETE", QStringLiteral("/me"), body, access, [this, done](const ServiceAnswer& answer) {
      if (answer.kind != ServiceAnswer::Kind::success) {
        answerFailure(done, failureOf(answer));
        return;
      }
      forget();
      answerFailure(done, std::nullopt);
    });
  });
}

// Asks the keyring again if the last read failed. The waiter list is checked after that call
// because a keyring that answers immediately has already cleared it, and next then runs directly.
void SharedAccountGateway::afterSecret(std::function<void()> next) {
  if (!secretWaiters_ && account_ && !refresh_ && secretUnread_) fetchSecret();
  if (secretWaiters_) {
    secretWaiters_->push_back(std::move(next));
    return;
  }
  next();
}

void SharedAccountGateway::fetchSecret() {
  if (secretWaiters_) return;
  // Set before the read, since the callback dereferences it and may run before read() returns.
  secretWaiters_.emplace();
  secretUnread_ = false;
  const quint64 session = session_;
  setup_.keyring->read(keyringService(), keyringEntry(),
                       whileAlive([this, session](const Result<std::optional<QString>>& secret) {
                         std::vector<std::function<void()>> waiting = std::move(*secretWaiters_);
                         secretWaiters_.reset();
                         // If the session changed during the read, the stored token is ignored.
                         // The waiters still run and work with whatever session stands now.
                         if (session == session_) {
                           if (!secret.ok()) {
                             // A keyring that cannot be read now may answer later; the session
                             // stays.
                             secretUnread_ = true;
                             printDiagnostic(
                                 QStringLiteral("could not read the sign-in from the keyring"),
                                 secret.error());
                           } else if (secret.value()) {
                             refresh_ = *secret.value();
                           } else {
                             // The keyring answered and holds no token, so the session from the
                             // file cannot be renewed and ends.
                             forget();
                           }
                         }
                         for (const auto& next : waiting) next();
                       }));
}

void SharedAccountGateway::keepRefreshInKeyring() {
  if (!refresh_) return;
  const QString kept = *refresh_;
  setup_.keyring->write(
      keyringService(), keyringEntry(), kept, whileAlive([this, kept](const Status& written) {
        // Logged on the first failure and again only after a success in between, so a keyring that
        // is always absent does not log at each renewal.
        if (!written.ok() && keyringKeeps_ != false) {
          printDiagnostic(QStringLiteral("no keyring keeps the sign-in, so its private file does"),
                          written.error());
        }
        keyringKeeps_ = written.ok();
        // The token may have been replaced or forgotten before the keyring answered; then this
        // answer must not trigger a save.
        if (refresh_ == kept) save();
      }));
}

// The token goes into the file only after the keyring has refused it. While no write has been
// answered yet, it is left out.
std::optional<QString> SharedAccountGateway::refreshForFile() const {
  return keyringKeeps_ == false ? refresh_ : std::nullopt;
}

void SharedAccountGateway::save() {
  // The file also stands for a session whose token the keyring is still being asked for.
  const bool refreshKnownElsewhere = secretWaiters_.has_value() || secretUnread_;
  // For example, a name changed while the keyring is still being read is saved with the account
  // alone, rather than the missing token deleting the file.
  if (!account_ || (!refresh_ && !refreshKnownElsewhere)) {
    files_.writeLocal(sessionKey(), std::nullopt);
    return;
  }
  files_.writeLocal(sessionKey(), StoredSession{*account_, refreshForFile()}.toText());
}

}  // namespace nolvex
