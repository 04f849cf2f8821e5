#pragma once
// The live sign-in gateway: the client of the product's accounts service. It keeps the session in
// a private file (the refresh token in the keyring while one is reachable) and hands out access
// tokens to the other clients, renewing them once for all who ask.

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "state/account/AuthGateway.h"
#include "state/account/LocalFiles.h"

namespace nolvex {

class Clock;
class Container;
class CredentialStore;
class DesktopBrowserSignIn;
class HttpClient;
class OpenCommand;
struct ServiceAnswer;

class SharedAccountGateway final : public AuthGateway {
 public:
  using TokenDone = std::function<void(std::optional<QString>)>;
  using AccountDone = std::function<void(std::optional<Account>)>;

  struct Setup {
    QUrl accountsBase;
    QString project;
    // The web site that holds the desktop sign-in page.
    QUrl webBase;
    // Where the session file lies; none keeps no file in this run.
    std::optional<QString> sessionFolder;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<CredentialStore> keyring;
    std::shared_ptr<const Clock> clock;
    std::shared_ptr<OpenCommand> opener;
    std::chrono::milliseconds requestLimit{std::chrono::seconds(20)};
    std::chrono::milliseconds browserLimit{std::chrono::seconds(300)};

    // The build's addresses and project with the container's client, keyring, clock and opener.
    static Setup fromBuild(Container& container, std::optional<QString> sessionFolder);
  };

  // Reads the session file, so that a kept session is signed in at once without the service.
  explicit SharedAccountGateway(Setup setup);
  ~SharedAccountGateway() override;

  GatewayStream changes(GatewaySink<AuthState> sink) override;
  AuthState current() const override;
  bool accountsAvailable() const override { return true; }

  void signIn(const QString& email, const QString& password, ResultDone done) override;
  void signUp(const QString& email, const QString& password, ResultDone done) override;
  void signInWithGoogle(ResultDone done) override;
  void sendVerificationEmail(FailureDone done) override;
  bool emailVerified() const override { return account_.has_value(); }
  void refreshEmailVerified(FlagDone done) override;
  bool hasPasswordSignIn() const override { return false; }
  void changePassword(const QString& currentPassword, const QString& newPassword,
                      FailureDone done) override;
  void sendPasswordReset(const QString& email, FailureDone done) override;
  void setDisplayName(const QString& name, FailureDone done) override;
  void confirmIdentity(const QString& password, FailureDone done) override;
  void deleteAccount(FailureDone done) override;
  void signOut(std::function<void()> done) override;

  // A bearer access token, reused while more than a minute is left; none when nobody is signed
  // in or it cannot be renewed. Callers asking during a renewal share it.
  void token(TokenDone done);
  void sendCode(const QString& email, FailureDone done);
  void verifyCode(const QString& email, const QString& code, ResultDone done);
  // The accounts service's privacy page, the accounts base address with "/privacy".
  QUrl privacyPage() const;
  // The desktop sign-in page for the browser sign-in's listener port and state.
  QUrl desktopPage(quint16 port, const QString& state) const;
  void cancelBrowserSignIn();
  void reopenBrowser();
  // Platform hooks: a sign-in prompt offered by the platform, and a sign-in the platform returns
  // from. The desktop has neither: the first never calls back, the second answers none at once.
  void offerPopup(std::function<void(Account)> signedIn);
  void finishIfReturning(AccountDone done);

 private:
  using AnswerDone = std::function<void(const ServiceAnswer&)>;

  void send(const QByteArray& method, const QString& route, const Json& body,
            const std::optional<QString>& bearer, AnswerDone done);
  std::optional<Account> admit(const ServiceAnswer& answer);
  void renew(bool mayRetry, TokenDone done);
  void rescue(const QString& refused, bool mayRetry, TokenDone done);
  void forget();
  void publish(const AuthState& state);

  // Runs next once the refresh token of a session read from the file is known.
  void afterSecret(std::function<void()> next);
  void fetchSecret();
  void keepRefreshInKeyring();
  // Writes the session file as the session stands, or deletes it without a session.
  void save();
  std::optional<QString> refreshForFile() const;

  // Wraps a callback so that it does nothing once the gateway is gone.
  template <class F>
  auto whileAlive(F fn);

  Setup setup_;
  LocalFiles files_;
  std::unique_ptr<DesktopBrowserSignIn> browser_;
  std::vector<std::weak_ptr<GatewaySink<AuthState>>> sinks_;

  std::optional<Account> account_;
  std::optional<QString> refresh_;
  std::optional<QString> access_;
  QDateTime accessExpiry_;
  // Callers waiting on the renewal in flight.
  std::optional<std::vector<TokenDone>> renewal_;
  // Bumped whenever the session is replaced or forgotten; answers for an older one are dropped.
  quint64 session_ = 0;

  // Whether the keyring took the latest refresh token; none until it answers once.
  std::optional<bool> keyringKeeps_;
  // Callers waiting while the keyring is asked for the refresh token of the file's session.
  std::optional<std::vector<std::function<void()>>> secretWaiters_;
  // The keyring could not be read; asked again by the next caller that needs the token.
  bool secretUnread_ = false;

  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace nolvex
