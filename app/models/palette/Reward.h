#pragma once
// A reward that the user's points buy, and the JSON list of rewards kept in the app-wide row.

#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct Reward {
  QString id;       // not empty; a new reward gets a UUID version 4
  QString name;     // trimmed, not empty
  qint64 cost = 0;  // points, above 0

  // {"id","name","cost"} in that order.
  Json toJson() const;
  // None unless "id" is non-empty text, "name" trims to non-empty text and "cost", truncated to
  // an integer, is above 0.
  static std::optional<Reward> fromJson(const Json& json);

  // The compact JSON array of the rewards in list order.
  static QString encode(const QList<Reward>& rewards);
  // Absent, empty, malformed or non-array text gives no rewards; unreadable entries are dropped.
  static QList<Reward> decode(const std::optional<QString>& text);

  bool operator==(const Reward&) const = default;
};

}  // namespace nolvex
