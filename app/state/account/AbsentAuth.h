#pragma once
// The sign-in gateway of a planner without accounts: signed out, and every request answered at
// once with a signed-out, false or offline value.

#include "state/account/AuthGateway.h"

namespace nolvex {

class AbsentAuth final : public AuthGateway {
 public:
  GatewayStream changes(GatewaySink<AuthState> sink) override;
  AuthState current() const override { return SignedOut{}; }
  bool accountsAvailable() const override { return false; }

  void signIn(const QString& email, const QString& password, ResultDone done) override;
  void signUp(const QString& email, const QString& password, ResultDone done) override;
  void signInWithGoogle(ResultDone done) override;
  void sendVerificationEmail(FailureDone done) override;
  bool emailVerified() const override { return false; }
  void refreshEmailVerified(FlagDone done) override;
  bool hasPasswordSignIn() const override { return false; }
  void changePassword(const QString& currentPassword, const QString& newPassword,
                      FailureDone done) override;
  void sendPasswordReset(const QString& email, FailureDone done) override;
  void setDisplayName(const QString& name, FailureDone done) override;
  void confirmIdentity(const QString& password, FailureDone done) override;
  void deleteAccount(FailureDone done) override;
  void signOut(std::function<void()> done) override;
};

}  // namespace nolvex
