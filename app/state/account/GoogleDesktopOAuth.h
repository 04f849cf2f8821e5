#pragma once
// Google sign-in from the desktop: an authorization-code flow with PKCE, in which the browser
// returns to a loopback listener and the code is exchanged for an id token.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "state/account/GoogleOAuthRecords.h"

namespace nolvex {

class HttpClient;
class OpenCommand;

struct GoogleDesktopOAuth {
  QUrl authorizationEndpoint;
  QUrl tokenEndpoint;
  // How long the flow waits for the browser's return.
  std::chrono::milliseconds timeout{std::chrono::seconds(180)};
  QString clientId;
  // Sent only when not blank.
  QString clientSecret;

  // The endpoints and the client of this build.
  static GoogleDesktopOAuth fromBuild();

  bool isConfigured() const { return !clientId.trimmed().isEmpty(); }

  // Runs the whole flow; `done` is called once, on the main event loop. The browser's return
  // counts only when its Host header names 127.0.0.1 with the listener's port, its path is "/"
  // or empty and its state matches in constant time; any other request gets 404 and the flow
  // goes on waiting.
  void authorize(std::shared_ptr<OpenCommand> opener, std::shared_ptr<HttpClient> http,
                 std::function<void(GoogleOAuthResult)> done) const;

  // The authorization endpoint with client_id, redirect_uri, response_type, scope, state,
  // code_challenge, code_challenge_method and prompt, in that order.
  QUrl buildAuthorizationUrl(const QString& challenge, const QString& redirect,
                             const QString& state) const;
  // The S256 challenge: base64url of the SHA-256 of the verifier, without "=".
  static QString challengeFor(const QString& verifier);
  // 64 characters drawn from the 66 unreserved ones with the secure random source; also the
  // flow's state.
  static QString newVerifier();
  // The return a query carries: none without "code" or "error"; `mismatch` for another state;
  // `declined` for "access_denied", `refused` for any other error; else the code.
  static std::optional<GoogleRedirect> readRedirect(const QUrl& address,
                                                    const QString& expectedState);
  // The tokens of the token endpoint's answer; `empty` without a usable id token.
  static GoogleOAuthResult readTokens(const QByteArray& text);
  // The page the browser shows after a return.
  static QByteArray closingPage(bool signedIn);
};

// What the rest of the planner asks about Google sign-in.
class GoogleOAuth {
 public:
  GoogleOAuth(GoogleDesktopOAuth engine, std::shared_ptr<OpenCommand> opener,
              std::shared_ptr<HttpClient> http);

  bool isConfigured() const { return engine_.isConfigured(); }
  bool isOffered() const { return isConfigured(); }
  void authorize(std::function<void(GoogleOAuthResult)> done) const;

 private:
  GoogleDesktopOAuth engine_;
  std::shared_ptr<OpenCommand> opener_;
  std::shared_ptr<HttpClient> http_;
};

}  // namespace nolvex
