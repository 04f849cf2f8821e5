/*
 * Chains sign-up and sign-in into one call with one result. Sign-up goes first, and only its
 * `emailTaken` failure starts a sign-in with the same e-mail and password; every path calls `done`
 * once for each answer it ends on.
 */
#include "state/account/AuthFlow.h"

#include "state/account/AuthGateway.h"

namespace nolvex::AuthFlow {

namespace {

SignInOrCreateResult signInOrCreateFailed(const std::optional<AuthFailure>& failure) {
  return {SignInOrCreateOutcome::failed, std::nullopt, failure.value_or(AuthFailure::unknown)};
}

}  // namespace

void signInOrCreate(std::shared_ptr<AuthGateway> gateway, const QString& email,
                    const QString& password, std::function<void(SignInOrCreateResult)> done) {
  AuthGateway& asked = *gateway;
  // The callback copies the gateway pointer and both texts, since the answer may come after the
  // caller's own are gone and the second request needs them.
  asked.signUp(email, password, [gateway, email, password, done](AuthResult created) {
    if (created.account) {
      done({SignInOrCreateOutcome::created, created.account, std::nullopt});
      return;
    }
    // An answer with neither account nor failure also differs from `emailTaken`, so it ends as
    // `failed` with `unknown`.
    if (created.failure != AuthFailure::emailTaken) {
      done(signInOrCreateFailed(created.failure));
      return;
    }
    gateway->signIn(email, password, [done](AuthResult signedIn) {
      if (signedIn.account) {
        done({SignInOrCreateOutcome::signedIn, signedIn.account, std::nullopt});
      } else if (signedIn.failure == AuthFailure::wrongCredentials ||
                 signedIn.failure == AuthFailure::refused) {
        done({SignInOrCreateOutcome::wrongPassword, std::nullopt, AuthFailure::wrongCredentials});
      } else {
        done(signInOrCreateFailed(signedIn.failure));
      }
    });
  });
}

}  // namespace nolvex::AuthFlow
