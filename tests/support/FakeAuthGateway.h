#pragma once
// Test helper: a sign-in gateway whose answers a test scripts, which records what it was asked
// and publishes the states a test pushes.

#include <QStringList>
#include <memory>
#include <vector>

#include "state/account/AuthGateway.h"

namespace nolvex::testing {

class FakeAuthGateway final : public AuthGateway {
 public:
  bool available = true;
  AuthResult signUpAnswer = AuthResult::failed(AuthFailure::unknown);
  AuthResult signInAnswer = AuthResult::failed(AuthFailure::unknown);
  AuthState state = SignedOut{};
  bool passwordSignIn = true;
  // Whether the signed-in address is confirmed, as the gateway last learnt and on a refresh.
  bool verified = true;
  // The answers of the account operations; none is success.
  std::optional<AuthFailure> nameAnswer;
  std::optional<AuthFailure> passwordAnswer;
  std::optional<AuthFailure> confirmAnswer;
  std::optional<AuthFailure> deleteAnswer;
  // The name and password pair last handed over.
  QString lastName;
  QStringList lastPasswords;
  // The operations asked, in order ("signUp", "signIn", …).
  QStringList asked;

  // Publishes a new state to every running stream of changes.
  void publish(AuthState next) {
    state = next;
    for (const auto& weak : sinks_) {
      if (auto sink = weak.lock(); sink && sink->next) sink->next(next);
    }
  }

  GatewayStream changes(GatewaySink<AuthState> sink) override {
    asked << QStringLiteral("changes");
    auto held = std::make_shared<GatewaySink<AuthState>>(std::move(sink));
    sinks_.push_back(held);
    held->next(state);
    return held;
  }
  AuthState current() const override { return state; }
  bool accountsAvailable() const override { return available; }
  void signIn(const QString&, const QString&, ResultDone done) override {
    asked << QStringLiteral("signIn");
    done(signInAnswer);
  }
  void signUp(const QString&, const QString&, ResultDone done) override {
    asked << QStringLiteral("signUp");
    done(signUpAnswer);
  }
  void signInWithGoogle(ResultDone done) override { done(signInAnswer); }
  void sendVerificationEmail(FailureDone done) override { done(std::nullopt); }
  bool emailVerified() const override { return verified; }
  void refreshEmailVerified(FlagDone done) override {
    asked << QStringLiteral("refreshEmailVerified");
    done(verified);
  }
  bool hasPasswordSignIn() const override { return passwordSignIn; }
  void changePassword(const QString& current, const QString& next, FailureDone done) override {
    asked << QStringLiteral("changePassword");
    lastPasswords = {current, next};
    done(passwordAnswer);
  }
  void sendPasswordReset(const QString&, FailureDone done) override {
    asked << QStringLiteral("sendPasswordReset");
    done(std::nullopt);
  }
  void setDisplayName(const QString& name, FailureDone done) override {
    asked << QStringLiteral("setDisplayName");
    lastName = name;
    done(nameAnswer);
  }
  void confirmIdentity(const QString& password, FailureDone done) override {
    asked << QStringLiteral("confirmIdentity");
    lastPasswords = {password};
    done(confirmAnswer);
  }
  void deleteAccount(FailureDone done) override {
    asked << QStringLiteral("deleteAccount");
    done(deleteAnswer);
  }
  void signOut(std::function<void()> done) override {
    asked << QStringLiteral("signOut");
    publish(SignedOut{});
    done();
  }

 private:
  std::vector<std::weak_ptr<GatewaySink<AuthState>>> sinks_;
};

}  // namespace nolvex::testing
