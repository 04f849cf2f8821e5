#pragma once
// What Google desktop sign-in answers: the tokens, or why there are none.

#include <QString>
#include <optional>

namespace nolvex {

enum class GoogleOAuthFailure {
  notConfigured,  // no client id
  unreachable,    // the listener could not be opened or failed, or the token endpoint was out of
                  // reach
  timedOut,       // the browser did not return in time
  mismatch,       // the return's state is not the one sent
  declined,       // the user declined ("access_denied")
  refused,        // another error from Google, or the token endpoint did not answer 200
  empty,          // the token answer held no id token
};

struct GoogleTokens {
  QString idToken;  // never empty
  std::optional<QString> accessToken;
  bool operator==(const GoogleTokens&) const = default;
};

// Exactly one of tokens and failure is present.
struct GoogleOAuthResult {
  std::optional<GoogleTokens> tokens;
  std::optional<GoogleOAuthFailure> failure;

  static GoogleOAuthResult of(GoogleTokens got) { return {std::move(got), std::nullopt}; }
  static GoogleOAuthResult failed(GoogleOAuthFailure why) { return {std::nullopt, why}; }
  bool operator==(const GoogleOAuthResult&) const = default;
};

// What the browser's return carried: exactly one of code and failure.
struct GoogleRedirect {
  std::optional<QString> code;
  std::optional<GoogleOAuthFailure> failure;
  bool operator==(const GoogleRedirect&) const = default;
};

}  // namespace nolvex
