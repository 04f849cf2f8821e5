#pragma once
// Outcomes of sign-in calls: an account or a failure, and the combined sign-up-or-sign-in step.

#include <optional>

#include "models/account/Account.h"
#include "models/account/AuthFailure.h"

namespace nolvex {

// Exactly one of account and failure is present.
struct AuthResult {
  std::optional<Account> account;
  std::optional<AuthFailure> failure;

  static AuthResult of(Account signedIn) { return {std::move(signedIn), std::nullopt}; }
  static AuthResult failed(AuthFailure why) { return {std::nullopt, why}; }

  bool operator==(const AuthResult&) const = default;
};

enum class SignInOrCreateOutcome {
  created,        // a new account
  signedIn,       // an existing account, right password
  wrongPassword,  // an existing account, wrong password
  failed,
};

struct SignInOrCreateResult {
  SignInOrCreateOutcome outcome = SignInOrCreateOutcome::failed;
  std::optional<Account> account;
  std::optional<AuthFailure> failure;

  bool operator==(const SignInOrCreateResult&) const = default;
};

}  // namespace nolvex
