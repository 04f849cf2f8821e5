/*
 * Reads listed and freshly made tokens; the second builds on the first, so both follow the same
 * rules for id, label and last use.
 */
#include "models/webapi/ApiToken.h"

#include <cmath>
#include <limits>

#include "models/webapi/ApiJsonText.h"

namespace nolvex {

std::optional<ApiToken> ApiToken::fromJson(const Json& json) {
  const auto id = apiJsonText(json, "id");
  if (!id) return std::nullopt;
  ApiToken token;
  token.id = *id;
  token.label = apiJsonText(json, "label").value_or(QStringLiteral("API token"));
  // An id was found, so json is known to be an object here.
  const auto used = json.find("lastUsedAt");
  if (used != json.end() && used->is_number()) {
    const double millis = std::trunc(used->get<double>());
    constexpr double kLimit = 8.64e15;
    // The limit is 100 million days either side of the epoch and keeps the cast within qint64; a
    // time beyond it reads as never used.
    if (std::isfinite(millis) && std::abs(millis) <= kLimit) {
      token.lastUsedAt = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(millis));
    }
  }
  return token;
}

std::optional<MintedToken> MintedToken::fromJson(const Json& json, const QString& tokenPrefix) {
  auto token = ApiToken::fromJson(json);
  const auto value = apiJsonText(json, "token");
  if (!token || !value || !value->startsWith(tokenPrefix)) return std::nullopt;
  return MintedToken{std::move(*token), *value};
}

}  // namespace nolvex
