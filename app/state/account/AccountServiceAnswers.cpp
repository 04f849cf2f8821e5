/*
 * Turns raw HTTP responses of the accounts service into typed values. ServiceAnswer::of sorts a
 * response by its status and keeps either the JSON object or the error code; failureOf then maps
 * whatever was not a success to an AuthFailure, and TokenGrant::read checks a success body field
 * by field. Malformed JSON never throws out of here: it ends as an empty code, an empty object or
 * no grant.
 */
#include "state/account/AccountServiceAnswers.h"

#include <algorithm>
#include <cmath>

#include "platform/HttpClient.h"

namespace nolvex {

namespace {

// Ten years: a longer life only risks overflow, never matters.
constexpr double kLongestTokenLifeSeconds = 10.0 * 365 * 24 * 3600;

// Gives none for a missing key, a value that is not a string, or a `json` that is not an object,
// so callers can pass any value without checking it first.
std::optional<QString> grantTextAt(const Json& json, const char* key) {
  if (!json.is_object()) return std::nullopt;
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return fromUtf8(it->get_ref<const std::string&>());
}

// Expects the shape {"error": {"code": "..."}}; anything else gives an empty code, which later
// maps to `unknown`.
QString errorCodeOf(const QByteArray& body) {
  const Json json = parseJson(std::string_view(body.constData(), size_t(body.size())));
  if (json.is_discarded() || !json.is_object()) return {};
  const auto error = json.find("error");
  if (error == json.end()) return {};
  return grantTextAt(*error, "code").value_or(QString());
}

}  // namespace

ServiceAnswer ServiceAnswer::of(const HttpResponse& response) {
  ServiceAnswer answer;
  answer.status = response.status;
  // A transport error wins over the status, so a response that broke off after a 200 still counts
  // as unreachable.
  if (!response.error.isEmpty() || response.status <= 0) return answer;
  // Redirects count as refusals too: a 302 lands here just as a 400 does.
  if (response.status >= 300) {
    answer.kind = Kind::refusal;
    answer.code = errorCodeOf(response.body);
    return answer;
  }
  answer.kind = Kind::success;
  const Json json =
      parseJson(std::string_view(response.body.constData(), size_t(response.body.size())));
  if (!json.is_discarded() && json.is_object()) answer.body = json;
  return answer;
}

AuthFailure failureForServiceCode(const QString& code) {
  struct CodeFailure {
    const char* code;
    AuthFailure failure;
  };
  // Several codes share one failure: "locked" reads as `codeExpired`, just like "expired". A code
  // without a row falls through to `unknown`.
  static constexpr CodeFailure kServiceCodes[] = {
      {"bad_email", AuthFailure::badEmail},     {"bad_code", AuthFailure::wrongCode},
      {"wrong_code", AuthFailure::wrongCode},   {"expired", AuthFailure::codeExpired},
      {"locked", AuthFailure::codeExpired},     {"just_sent", AuthFailure::codeJustSent},
      {"slow_down", AuthFailure::tooMany},      {"email_busy", AuthFailure::emailDown},
      {"email_failed", AuthFailure::emailDown}, {"no_email", AuthFailure::emailDown},
  };
  for (const CodeFailure& row : kServiceCodes) {
    if (code == QLatin1String(row.code)) return row.failure;
  }
  return AuthFailure::unknown;
}

// Meant for answers that are not a success; a success passed in would also come out as `offline`.
AuthFailure failureOf(const ServiceAnswer& answer) {
  return answer.kind == ServiceAnswer::Kind::refusal ? failureForServiceCode(answer.code)
                                                     : AuthFailure::offline;
}

std::optional<TokenGrant> TokenGrant::read(const Json& body) {
  if (!body.is_object()) return std::nullopt;
  const auto user = body.find("user");
  if (user == body.end() || !user->is_object()) return std::nullopt;
  TokenGrant grant;
  const auto id = grantTextAt(*user, "id");
  const auto email = grantTextAt(*user, "email");
  const auto refresh = grantTextAt(body, "refresh_token");
  const auto access = grantTextAt(body, "access_token");
  // The id and e-mail must be non-empty, while the tokens only have to be present as strings.
  if (!id || id->isEmpty() || !email || email->isEmpty() || !refresh || !access)
    return std::nullopt;
  if (const auto name = user->find("name"); name != user->end() && !name->is_null()) {
    if (!name->is_string()) return std::nullopt;
    grant.name = fromUtf8(name->get_ref<const std::string&>());
  }
  if (const auto expires = body.find("expires_in"); expires != body.end()) {
    if (!expires->is_number()) return std::nullopt;
    const double seconds = std::trunc(expires->get<double>());
    // Clamping comes before the cast because converting a double outside the range of qint64 is
    // undefined. 3599.9 becomes 3599, and 1e300 becomes 315360000. Negative values are kept, down
    // to the same limit.
    grant.expiresIn =
        qint64(std::clamp(seconds, -kLongestTokenLifeSeconds, kLongestTokenLifeSeconds));
  }
  grant.userId = *id;
  grant.email = *email;
  grant.refreshToken = *refresh;
  grant.accessToken = *access;
  return grant;
}

}  // namespace nolvex
