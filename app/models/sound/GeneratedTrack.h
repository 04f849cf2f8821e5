#pragma once
// One composed track of the music library, and the JSON list the app-wide row keeps them in.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "core/Json.h"

namespace nolvex {

struct GeneratedTrack {
  QString id;
  QString name;
  // What the composer was given: the same seed and `seconds` compose the same song again.
  qint64 seed = 0;
  qint64 bpm = 0;
  bool major = false;
  // The composed length.
  double seconds = 0.0;
  // Local time of composition, to the millisecond.
  QDateTime createdAt;
  // Microseconds past `createdAt`'s millisecond (0 … 999), kept from stored text.
  int createdAtMicros = 0;
  // Times the track was started.
  qint64 played = 0;

  // {"id","name","seed","bpm","major","seconds","createdAt","played"}: "seconds" always with a
  // fraction part, "createdAt" as ISO 8601 text with milliseconds (and microseconds when not 0).
  Json toJson() const;
  // None unless "id" and "name" are non-empty texts, "seed" and "bpm" integers, "seconds" a
  // number (a finite one) and "createdAt" a readable date-time; "major" is true only for JSON true, and "played"
  // is 0 unless it is an integer.
  static std::optional<GeneratedTrack> fromJson(const Json& value);
  bool operator==(const GeneratedTrack&) const = default;
};

// The tracks in stored order; unreadable entries are dropped, and absent, empty or malformed
// text (or JSON that is not a list) gives none. A number too large for a double spoils only its
// own entry.
QList<GeneratedTrack> decodeGeneratedTracks(const std::optional<QString>& text);
// The compact JSON list of the tracks, in order.
QString encodeGeneratedTracks(const QList<GeneratedTrack>& tracks);

}  // namespace nolvex
