/*
 * Signs in through the browser: it opens a loopback listener, sends the browser to the
 * authorization page with a challenge and a state, and trades the returned code for tokens with a
 * form POST. Once the listener is open, the browser's return, a listener failure, the time limit
 * and the token answer all report through one helper, which lets just the first result through.
 * They share a small flow record. The listener has to be open before the page address is built,
 * because the return address contains its port.
 */
#include "state/account/GoogleDesktopOAuth.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

#include "BuildSettings.h"
#include "core/Diagnostics.h"
#include "core/Json.h"
#include "net/ConstantTimeEquals.h"
#include "net/LoopbackListener.h"
#include "platform/HttpClient.h"
#include "platform/OpenCommand.h"

namespace nolvex {

namespace {

// PKCE accepts verifiers of 43 to 128 characters, so a change here has to stay within that range.
constexpr int kGoogleVerifierLength = 64;
constexpr int kGoogleConnectLimitMs = 15000;
constexpr int kGoogleResponseLimitMs = 30000;
constexpr char kGoogleUnreserved[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

// One flow in progress: its listener and time limit, until it answers.
struct GoogleFlow {
  std::function<void(GoogleOAuthResult)> done;
  // Both pointers turn null when their object is destroyed, so the flow can still finish after the
  // listener, and the timer it owns, are gone.
  QPointer<LoopbackListener> listener;
  QPointer<QTimer> limit;
  // The first return came: later requests are strays.
  bool returned = false;
  bool finished = false;
};

void finishGoogleFlow(const std::shared_ptr<GoogleFlow>& flow, const GoogleOAuthResult& result) {
  if (flow->finished) return;
  // Set before the clean-up, so that a signal raised while closing, or a second outcome later on,
  // stops at the check above and `done` is not called twice.
  flow->finished = true;
  if (flow->limit) {
    flow->limit->stop();
    // Deletion is left to the event loop because this may be running inside the timer's own
    // timeout signal; the same holds for the listener and its `failed` signal.
    flow->limit->deleteLater();
  }
  if (flow->listener) {
    flow->listener->close();
    flow->listener->deleteLater();
  }
  flow->done(result);
}

// `redirect` must be the same text that went into the authorization page's address, and `verifier`
// the one whose hash went there, or the token endpoint turns the code down.
void exchangeGoogleCode(const GoogleDesktopOAuth& config, const std::shared_ptr<HttpClient>& http,
                        const QString& code, const QString& redirect, const QString& verifier,
                        std::function<void(GoogleOAuthResult)> done) {
  HttpRequest request;
  request.method = "POST";
  request.url = config.tokenEndpoint;
  QList<std::pair<QString, QString>> fields{
      {QStringLiteral("code"), code},
      {QStringLiteral("client_id"), config.clientId},
      {QStringLiteral("code_verifier"), verifier},
      {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
      {QStringLiteral("redirect_uri"), redirect}};
  // A secret of nothing but spaces leaves the field out; any other is sent as it stands,
  // untrimmed.
  if (!config.clientSecret.trimmed().isEmpty()) {
    fields.append({QStringLiteral("client_secret"), config.clientSecret});
  }
  request.formBody = fields;
  request.connectTimeoutMs = kGoogleConnectLimitMs;
  request.headTimeoutMs = kGoogleResponseLimitMs;
  request.bodyTimeoutMs = kGoogleResponseLimitMs;
  request.timeoutMs = kGoogleResponseLimitMs;
  request.closeConnection = true;
  // The code is as good as a password: it goes only over https or to a loopback stand-in.
  request.secureOnly = true;
  http->send(request, [done = std::move(done)](const HttpResponse& response) {
    // A transport error is looked at before the status, so a request that failed on the way is
    // `unreachable` and not `refused`.
    if (!response.error.isEmpty()) {
      done(GoogleOAuthResult::failed(GoogleOAuthFailure::unreachable));
      return;
    }
    if (response.status != 200) {
      printDiagnosticLine(
          QStringLiteral("Nolvex: google token exchange refused (%1)").arg(response.status));
      done(GoogleOAuthResult::failed(GoogleOAuthFailure::refused));
      return;
    }
    done(GoogleDesktopOAuth::readTokens(response.body));
  });
}

LoopbackReply googleClosingReply(bool signedIn) {
  LoopbackReply reply;
  reply.status = 200;
  reply.contentType = "text/html; charset=utf-8";
  reply.headers = {{"cache-control", "no-store"}};
  reply.body = GoogleDesktopOAuth::closingPage(signedIn);
  return reply;
}

// Whether a request is addressed to this listener's return address at all.
bool isGoogleReturnAddress(const LoopbackRequest& request, quint16 listenerPort) {
  constexpr int kPortWithoutHostPort = 80;
  if (request.host != QLatin1String("127.0.0.1")) return false;
  if ((request.hostPort == -1 ? kPortWithoutHostPort : request.hostPort) != listenerPort)
    return false;
  return request.path.isEmpty() || request.path == "/";
}

}  // namespace

// A build with a blank client id gives a configuration for which `authorize` answers
// `notConfigured` at once.
GoogleDesktopOAuth GoogleDesktopOAuth::fromBuild() {
  GoogleDesktopOAuth config;
  config.authorizationEndpoint = QUrl(QString::fromUtf8(build::kGoogleAuthorizationUrl));
  config.tokenEndpoint = QUrl(QString::fromUtf8(build::kGoogleTokenUrl));
  config.clientId = QString::fromUtf8(build::kGoogleClientId);
  config.clientSecret = QString::fromUtf8(build::kGoogleClientSecret);
  return config;
}

void GoogleDesktopOAuth::authorize(std::shared_ptr<OpenCommand> opener,
                                   std::shared_ptr<HttpClient> http,
                                   std::function<void(GoogleOAuthResult)> done) const {
  if (!isConfigured()) {
    done(GoogleOAuthResult::failed(GoogleOAuthFailure::notConfigured));
    return;
  }
  const QString verifier = newVerifier();
  // Drawn separately from the verifier because the state travels in the page's address, while the
  // verifier stays here until the token request.
  const QString state = newVerifier();
  auto flow = std::make_shared<GoogleFlow>();
  flow->done = std::move(done);
  // The handler and the timer hold the flow weakly; the strong reference that keeps it alive
  // during the wait sits in the `failed` connection below and lasts as long as the listener.
  std::weak_ptr<GoogleFlow> weak = flow;
  // The handler works on a copy, so this object need not outlive the call.
  const GoogleDesktopOAuth config = *this;
  auto* listener = new LoopbackListener(
      [weak, state, verifier, config, http](const LoopbackRequest& request) -> LoopbackReply {
        const std::shared_ptr<GoogleFlow> current = weak.lock();
        // A request after the first return, or after the flow has ended, gets the default reply
        // and changes nothing.
        if (!current || current->returned || current->finished || !current->listener) return {};
        const quint16 port = current->listener->port();
        if (!isGoogleReturnAddress(request, port)) return {};
        const std::optional<GoogleRedirect> redirect =
            readRedirect(QUrl::fromEncoded(request.target), state);
        // A stray or forged return must not end the sign-in: only the right state counts.
        if (!redirect || redirect->failure == GoogleOAuthFailure::mismatch) return {};
        // The first return ends the wait; the listener closes once its page is out.
        current->returned = true;
        // The limit covers just the wait for the browser; the token request carries its own
        // timeouts.
        if (current->limit) current->limit->stop();
        const QString redirectUri = QStringLiteral("http://127.0.0.1:%1").arg(port);
        // The zero timer puts the rest off until this handler has handed back its reply, so the
        // listener is not closed in the middle of answering. As the timer's context, a listener
        // destroyed earlier cancels the step.
        QTimer::singleShot(
            0, current->listener.data(), [current, redirect, redirectUri, verifier, config, http] {
              if (redirect->failure) {
                finishGoogleFlow(current, GoogleOAuthResult::failed(*redirect->failure));
                return;
              }
              // The listener is no longer needed while the code is exchanged.
              if (current->listener) {
                // Deleting the listener also removes the timer and the `failed` connection with
                // its strong reference; from here on the exchange callback keeps the flow alive.
                current->listener->close();
                current->listener->deleteLater();
              }
              exchangeGoogleCode(
                  config, http, *redirect->code, redirectUri, verifier,
                  [current](GoogleOAuthResult result) { finishGoogleFlow(current, result); });
            });
        // The page depends on the redirect alone, since the exchange starts after this reply is
        // returned.
        return googleClosingReply(!redirect->failure.has_value());
      });
  if (!listener->listen()) {
    // No timer or signal is connected yet, so the listener is deleted directly and `done` is
    // called without the finishing helper.
    delete listener;
    flow->done(GoogleOAuthResult::failed(GoogleOAuthFailure::unreachable));
    return;
  }
  flow->listener = listener;
  QObject::connect(listener, &LoopbackListener::failed, listener, [flow] {
    finishGoogleFlow(flow, GoogleOAuthResult::failed(GoogleOAuthFailure::unreachable));
  });
  auto* timer = new QTimer(listener);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, listener, [weak] {
    if (const auto pending = weak.lock())
      finishGoogleFlow(pending, GoogleOAuthResult::failed(GoogleOAuthFailure::timedOut));
  });
  flow->limit = timer;
  timer->start(timeout);

  const QString redirectUri = QStringLiteral("http://127.0.0.1:%1").arg(listener->port());
  const QUrl address = buildAuthorizationUrl(challengeFor(verifier), redirectUri, state);
  // The browser is opened last, when the listener and the time limit are both running. A missing
  // opener or a failed start ends the flow now instead of after the full timeout.
  if (!opener || !opener->open(address)) {
    finishGoogleFlow(flow, GoogleOAuthResult::failed(GoogleOAuthFailure::unreachable));
  }
}

QUrl GoogleDesktopOAuth::buildAuthorizationUrl(const QString& challenge, const QString& redirect,
                                               const QString& state) const {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("client_id"), clientId);
  query.addQueryItem(QStringLiteral("redirect_uri"), redirect);
  query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
  // "openid" is what makes the token answer include an id token, without which `readTokens` fails.
  query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
  query.addQueryItem(QStringLiteral("state"), state);
  query.addQueryItem(QStringLiteral("code_challenge"), challenge);
  query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
  query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
  QUrl address = authorizationEndpoint;
  // This replaces any query already present in the configured endpoint.
  address.setQuery(query);
  return address;
}

QString GoogleDesktopOAuth::challengeFor(const QString& verifier) {
  const QByteArray digest =
      QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
  // The 32 digest bytes make 44 base64 characters with one "=", so the challenge is 43 characters
  // long.
  return QString::fromLatin1(
      digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString GoogleDesktopOAuth::newVerifier() {
  // The array's size counts its closing zero: 67 - 1 = 66, so the index drawn below runs from 0 to
  // 65.
  constexpr int kCharacters = sizeof(kGoogleUnreserved) - 1;
  QString verifier;
  verifier.reserve(kGoogleVerifierLength);
  for (int i = 0; i < kGoogleVerifierLength; ++i) {
    verifier.append(
        QLatin1Char(kGoogleUnreserved[QRandomGenerator::system()->bounded(kCharacters)]));
  }
  return verifier;
}

std::optional<GoogleRedirect> GoogleDesktopOAuth::readRedirect(const QUrl& address,
                                                               const QString& expectedState) {
  const QUrlQuery query(address);
  const bool hasCode = query.hasQueryItem(QStringLiteral("code"));
  const bool hasError = query.hasQueryItem(QStringLiteral("error"));
  if (!hasCode && !hasError) return std::nullopt;
  const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
  // The state is checked before the code or the error is read, so a return with another state
  // cannot pass for a refusal. A missing state is a mismatch in its own right.
  if (!query.hasQueryItem(QStringLiteral("state")) || !constantTimeEquals(state, expectedState)) {
    return GoogleRedirect{std::nullopt, GoogleOAuthFailure::mismatch};
  }
  // An error wins over a code: with the right state, "code=x&error=access_denied" gives
  // `declined`.
  if (!hasError) {
    return GoogleRedirect{query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded),
                          std::nullopt};
  }
  const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
  return GoogleRedirect{std::nullopt, error == QLatin1String("access_denied")
                                          ? GoogleOAuthFailure::declined
                                          : GoogleOAuthFailure::refused};
}

GoogleOAuthResult GoogleDesktopOAuth::readTokens(const QByteArray& text) {
  const Json json = parseJson(std::string_view(text.constData(), static_cast<size_t>(text.size())));
  if (json.is_discarded() || !json.is_object()) {
    return GoogleOAuthResult::failed(GoogleOAuthFailure::empty);
  }
  const auto idToken = json.find("id_token");
  // The order matters: `get_ref` may be reached only once the value is known to be a string.
  if (idToken == json.end() || !idToken->is_string() ||
      idToken->get_ref<const std::string&>().empty()) {
    return GoogleOAuthResult::failed(GoogleOAuthFailure::empty);
  }
  GoogleTokens tokens{fromUtf8(idToken->get_ref<const std::string&>()), std::nullopt};
  const auto accessToken = json.find("access_token");
  // The access token is optional: when it is missing, empty or not a string, the sign-in still
  // succeeds without it.
  if (accessToken != json.end() && accessToken->is_string() &&
      !accessToken->get_ref<const std::string&>().empty()) {
    tokens.accessToken = fromUtf8(accessToken->get_ref<const std::string&>());
  }
  return GoogleOAuthResult::of(tokens);
}

QByteArray GoogleDesktopOAuth::closingPage(bool signedIn) {
  const QByteArray line = signedIn ? "Signed in. You can close this tab."
                                   : "Sign-in cancelled. You can close this tab.";
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Nolvex</title>"
         "<style>body{font:16px system-ui,sans-serif;margin:3rem;text-align:center}</style>"
         "</head><body><p>" +
         line + "</p></body></html>\n";
}

GoogleOAuth::GoogleOAuth(GoogleDesktopOAuth engine, std::shared_ptr<OpenCommand> opener,
                         std::shared_ptr<HttpClient> http)
    : engine_(std::move(engine)), opener_(std::move(opener)), http_(std::move(http)) {}

// Each call starts a flow with its own listener, verifier and state.
void GoogleOAuth::authorize(std::function<void(GoogleOAuthResult)> done) const {
  engine_.authorize(opener_, http_, std::move(done));
}

}  // namespace nolvex
