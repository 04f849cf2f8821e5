#pragma once
// How the accounts service's answers read: success, refusal with its error code, or no answer;
// the failure each stands for; and the token grant that sign-in and renewal routes answer.

#include <QString>
#include <optional>

#include "core/Json.h"
#include "models/account/Account.h"
#include "models/account/AuthFailure.h"

namespace nolvex {

struct HttpResponse;

struct ServiceAnswer {
  enum class Kind {
    success,      // a status below 300; body is the answer's object
    refusal,      // any other status; code is the body's error code, empty when it has none
    unreachable,  // no whole answer: no connection, a time-out, a refused address
  };
  Kind kind = Kind::unreachable;
  int status = 0;
  // On success: the body when it is a JSON object, else an empty object.
  Json body = Json::object();
  QString code;

  static ServiceAnswer of(const HttpResponse& response);
};

// The failure an error code of a refusal stands for; `unknown` for any other or an empty code.
AuthFailure failureForServiceCode(const QString& code);
// `offline` for an answer that never came, the code's failure for a refusal.
AuthFailure failureOf(const ServiceAnswer& answer);

// What a verify, exchange or refresh route grants.
struct TokenGrant {
  QString userId;
  QString email;
  // The "name" of the answer; none when missing or null.
  std::optional<QString> name;
  QString refreshToken;
  QString accessToken;
  // Seconds the access token lives; 0 when absent, fractions cut toward zero.
  qint64 expiresIn = 0;

  // None when a required value is missing, empty where it names someone, or of another type.
  static std::optional<TokenGrant> read(const Json& body);
};

}  // namespace nolvex
