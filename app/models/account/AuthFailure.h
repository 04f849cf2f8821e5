#pragma once
// Why an account operation failed, with the one sentence every view shows for it.

#include <QString>

namespace nolvex {

enum class AuthFailure {
  wrongCode,
  codeExpired,
  codeJustSent,
  tooMany,
  emailDown,
  badEmail,
  weakPassword,
  wrongCredentials,
  emailTaken,
  nameTaken,
  offline,
  notConfigured,
  signedOut,
  refused,
  noPassword,
  staleSignIn,
  cancelled,  // the user broke off a browser sign-in
  unknown,
};

// The sentence shown for the failure.
QString message(AuthFailure failure);

}  // namespace nolvex
