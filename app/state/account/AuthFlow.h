#pragma once
// The one step of the password form that signs up, or signs in when the e-mail is taken.

#include <QString>
#include <functional>
#include <memory>

#include "models/account/AuthResult.h"

namespace nolvex {

class AuthGateway;

namespace AuthFlow {

// Sign-up gives `created`; a taken e-mail then signs in: an account gives `signedIn`, a wrong or
// refused password `wrongPassword` (as `wrongCredentials`); anything else `failed` with the
// failure, or `unknown` when the gateway gave none.
void signInOrCreate(std::shared_ptr<AuthGateway> gateway, const QString& email,
                    const QString& password, std::function<void(SignInOrCreateResult)> done);

}  // namespace AuthFlow
}  // namespace nolvex
