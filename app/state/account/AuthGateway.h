#pragma once
// The sign-in gateway every view and client reaches the accounts service through. Failures come
// back as values, never thrown; asynchronous answers arrive on the main event loop, possibly
// before the call returns.

#include <QString>
#include <functional>
#include <optional>

#include "models/account/AuthFailure.h"
#include "models/account/AuthResult.h"
#include "models/account/AuthState.h"
#include "state/account/GatewayStream.h"

namespace nolvex {

class AuthGateway {
 public:
  using ResultDone = std::function<void(AuthResult)>;
  // None when the operation succeeded.
  using FailureDone = std::function<void(std::optional<AuthFailure>)>;
  using FlagDone = std::function<void(bool)>;

  virtual ~AuthGateway() = default;

  // The current state first, then every change.
  virtual GatewayStream changes(GatewaySink<AuthState> sink) = 0;
  virtual AuthState current() const = 0;
  // Whether this gateway can sign anyone in at all; the login gate never asks when it cannot.
  virtual bool accountsAvailable() const = 0;

  virtual void signIn(const QString& email, const QString& password, ResultDone done) = 0;
  virtual void signUp(const QString& email, const QString& password, ResultDone done) = 0;
  virtual void signInWithGoogle(ResultDone done) = 0;
  virtual void sendVerificationEmail(FailureDone done) = 0;
  virtual bool emailVerified() const = 0;
  virtual void refreshEmailVerified(FlagDone done) = 0;
  virtual bool hasPasswordSignIn() const = 0;
  virtual void changePassword(const QString& currentPassword, const QString& newPassword,
                              FailureDone done) = 0;
  virtual void sendPasswordReset(const QString& email, FailureDone done) = 0;
  virtual void setDisplayName(const QString& name, FailureDone done) = 0;
  virtual void confirmIdentity(const QString& password, FailureDone done) = 0;
  virtual void deleteAccount(FailureDone done) = 0;
  virtual void signOut(std::function<void()> done) = 0;
};

}  // namespace nolvex
