#pragma once
// A run of daily tasks carried from one timeline to another as a small JSON file: each day says
// how many days after the chosen start it falls, its title, start time, length and steps.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/Json.h"
#include "core/Result.h"

namespace nolvex {

// Where one entry of a pack lands on the timeline.
struct ChallengePlacement {
  QDateTime start;
  QDateTime end;
};

struct ChallengeDay {
  // Days after the start day, 0 or more.
  qint64 day = 0;
  QString title;
  // Minutes after midnight; none means the time of day of the import's start.
  std::optional<qint64> at;
  qint64 minutes = 30;
  QStringList steps;

  // "day", "title", "at" when set, "minutes", "steps" when there are any.
  Json toJson() const;
  // The local start and end for a pack that starts on startDay, with startMinute (minutes after
  // midnight) standing in for a missing "at"; minutes before or beyond the day run into the
  // neighbouring days. None when either end falls outside the years 1 to 9999 that the planner
  // stores and writes, so an oversized value never wraps round into a wrong date.
  std::optional<ChallengePlacement> placedFrom(const QDate& startDay, qint64 startMinute) const;
  // None for a day below 0 or a blank title; a value of the wrong type is an error.
  static Result<std::optional<ChallengeDay>> fromJson(const Json& object);

  bool operator==(const ChallengeDay&) const = default;
};

struct ChallengePack {
  // The most a received pack may lay down: each entry becomes a task, an entry's offset stays
  // within a hundred years of the start, its time of day within its day, and its length within
  // one whole day (the longest a pack built from tasks ever writes).
  static constexpr qsizetype kMostEntries = 1000;
  static constexpr qint64 kLatestDay = 36500;
  static constexpr qint64 kLastMinuteOfDay = 1439;
  static constexpr qint64 kMostMinutes = 1440;

  QString name;
  QString description;
  QList<ChallengeDay> days;

  // The largest day plus 1; 0 without days.
  qint64 length() const;
  // Why the pack may not be added (too many entries, or an entry past its offset, time of day or
  // length bounds), or none when it may.
  std::optional<QString> refusal() const;
  // "tarpinPack": 1, "name", "description" when not blank, "days".
  Json toJson() const;
  // Two-space indented JSON, non-ASCII as is, no trailing line break.
  QString encode() const;
  // None when the text is not a pack (not JSON, no marker, no name, no usable day); a value of
  // the wrong type is an error.
  static Result<std::optional<ChallengePack>> decode(const QString& text);

  bool operator==(const ChallengePack&) const = default;
};

}  // namespace nolvex
