#pragma once
// A published snapshot of one task under a short public id, with when it was made and ends.

#include <QDateTime>
#include <QString>
#include <optional>

#include "core/Json.h"
#include "models/template/TaskTemplate.h"

namespace nolvex {

struct ShareLink {
  QString id;
  TaskTemplate templ;
  // Local time of the publishing computer.
  QDateTime at;
  // None for a link without an end.
  std::optional<QDateTime> until;

  // "https://<host>/s/<id>", without an extension.
  QString urlOn(const QString& host) const;

  // "id", "template", "at" and, for a link with an end, "until", in that order; times as local
  // ISO 8601 text with milliseconds.
  Json toJson() const;
  // None unless the value is an object with a non-empty "id" text and a readable "template". A
  // missing, null or unreadable "at" text is the epoch; an "at" of another type gives none. An
  // "until" that is not a readable text means no end.
  static std::optional<ShareLink> fromJson(const Json& value);
};

// Local ISO 8601 text of a link's time: milliseconds always, microseconds only when not zero.
QString shareLinkTime(const QDateTime& time);

}  // namespace nolvex
