#pragma once
// A published snapshot of one task under a short public id, with when it was made and ends.

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "core/Json.h"
#include "models/template/TaskTemplate.h"

namespace nolvex {

struct ShareLink {
  // The most steps and tags a received link may bring in with its task (the link itself is at
  // most the share host's download limit).
  static constexpr qsizetype kMostSteps = 1000;
  static constexpr qsizetype kMostTags = 100;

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
  // Why the link's task may not be brought in (more steps or tags than kMostSteps or kMostTags),
  // or none when it may.
  std::optional<QString> importRefusal() const;
};

// Local ISO 8601 text of a link's time: milliseconds always, microseconds only when not zero.
QString shareLinkTime(const QDateTime& time);

}  // namespace nolvex
