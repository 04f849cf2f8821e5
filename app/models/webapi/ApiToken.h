#pragma once
// A personal API token as the web API lists it (never the secret), and a freshly made one with
// its secret, shown once.

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct ApiToken {
  QString id;
  QString label;
  // None when never used.
  std::optional<QDateTime> lastUsedAt;

  // Needs a text "id"; "label" defaults to "API token"; "lastUsedAt" is milliseconds since the
  // epoch, truncated, in local time.
  static std::optional<ApiToken> fromJson(const Json& json);

  bool operator==(const ApiToken&) const = default;
};

struct MintedToken {
  ApiToken token;
  // The secret; never stored by the planner.
  QString value;

  // The answer reads as a token and its "token" is a text starting with the service's prefix.
  static std::optional<MintedToken> fromJson(const Json& json, const QString& tokenPrefix);
};

}  // namespace nolvex
