#pragma once
// A quote the user keeps for the dashboard, and the JSON list the app-wide row stores them in.

#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct Quote {
  QString id;
  QString text;
  QString author;
  std::optional<QString> ja;

  // {"id","text","author"} and "ja" only when set.
  Json toJson() const;
  // None for a value that is not an object or lacks the required texts.
  static std::optional<Quote> fromJson(const Json& value);
  bool operator==(const Quote&) const = default;
};

// The quotes in stored order; entries without a non-empty "id" or "text" are skipped, a missing
// "author" reads as empty, and absent, empty or malformed text gives none.
QList<Quote> decodeQuotes(const std::optional<QString>& text);
QString encodeQuotes(const QList<Quote>& quotes);

}  // namespace nolvex
