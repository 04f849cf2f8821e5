#pragma once
// The sign-in state a gateway publishes: still open, signed in with an account, or signed out.

#include <variant>

#include "models/account/Account.h"

namespace nolvex {

struct AuthUnknown {
  bool operator==(const AuthUnknown&) const = default;
};
struct SignedIn {
  Account account;
  bool operator==(const SignedIn&) const = default;
};
struct SignedOut {
  bool operator==(const SignedOut&) const = default;
};

using AuthState = std::variant<AuthUnknown, SignedIn, SignedOut>;

// The signed-in account of the state, or null.
inline const Account* signedInAccount(const AuthState& state) {
  const auto* in = std::get_if<SignedIn>(&state);
  return in ? &in->account : nullptr;
}

}  // namespace nolvex
