/*
 * Writes composed tracks as JSON and reads them back, refusing an entry whose required fields do
 * not hold. QDateTime keeps only milliseconds, so the microseconds travel beside it: reading takes
 * them from the stored text, and writing puts them back after the milliseconds. That way a time
 * with six fraction digits survives a round trip.
 */
#include "models/sound/GeneratedTrack.h"

#include <QRegularExpression>
#include <cstdint>
#include <limits>

#include "models/task/JsonLists.h"
#include "utils/IsoDateTime.h"

namespace nolvex {
namespace {

// A JSON integer that fits a signed 64-bit number; none for anything else.
std::optional<qint64> trackWholeNumber(const Json* value) {
  if (!value || !value->is_number_integer()) return std::nullopt;
  // The JSON library keeps unsigned integers as a separate kind, and one above the signed maximum
  // would turn negative if it were read as qint64.
  if (value->is_number_unsigned()) {
    const auto unsignedValue = value->get<std::uint64_t>();
    if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      return std::nullopt;
    }
    return static_cast<qint64>(unsignedValue);
  }
  return value->get<qint64>();
}

// The fourth to sixth digits of the text's fraction of a second, as microseconds.
int trackMicrosIn(const QString& text) {
  // Skips the three millisecond digits and captures up to three more, so ".123456" captures "456"
  // and ".123" does not match.
  static const QRegularExpression fraction(QStringLiteral("[.,]\\d{3}(\\d{1,3})"));
  const QRegularExpressionMatch match = fraction.match(text);
  if (!match.hasMatch()) return 0;
  // Pads on the right because these are decimal places: ".1234" captures "4", which means 400
  // microseconds and not 4.
  return match.captured(1).leftJustified(3, u'0').toInt();
}

QString trackTimeText(const QDateTime& time, int micros) {
  QString text = writeIsoDateTime(time);
  if (micros == 0) return text;
  const QString extra = QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
  // The digits must come before a closing Z: ".123Z" with 45 microseconds becomes ".123045Z", the
  // zero padding keeping their place value.
  const qsizetype afterMillis = text.endsWith(QLatin1Char('Z')) ? text.size() - 1 : text.size();
  text.insert(afterMillis, extra);
  return text;
}

}  // namespace

Json GeneratedTrack::toJson() const {
  Json json;
  json["id"] = toUtf8(id);
  json["name"] = toUtf8(name);
  json["seed"] = seed;
  json["bpm"] = bpm;
  json["major"] = major;
  json["seconds"] = seconds;
  json["createdAt"] = toUtf8(trackTimeText(createdAt, createdAtMicros));
  json["played"] = played;
  return json;
}

std::optional<GeneratedTrack> GeneratedTrack::fromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  GeneratedTrack track;
  track.id = jsonText(value, "id");
  track.name = jsonText(value, "name");
  if (track.id.isEmpty() || track.name.isEmpty()) return std::nullopt;
  const std::optional<qint64> seed = trackWholeNumber(jsonMember(value, "seed"));
  const std::optional<qint64> bpm = trackWholeNumber(jsonMember(value, "bpm"));
  if (!seed || !bpm) return std::nullopt;
  track.seed = *seed;
  track.bpm = *bpm;
  // A length too large for a double is no length.
  const std::optional<double> seconds = finiteNumber(jsonMember(value, "seconds"));
  if (!seconds) return std::nullopt;
  track.seconds = *seconds;
  const std::optional<QString> created = jsonOptionalText(value, "createdAt");
  if (!created) return std::nullopt;
  const std::optional<QDateTime> createdAt = readIsoDateTime(*created);
  if (!createdAt) return std::nullopt;
  track.createdAt = *createdAt;
  track.createdAtMicros = trackMicrosIn(*created);
  const Json* major = jsonMember(value, "major");
  track.major = major && major->is_boolean() && major->get<bool>();
  // An unreadable play count falls back to 0 and does not cost the track its entry, unlike the
  // seed or the tempo.
  track.played = trackWholeNumber(jsonMember(value, "played")).value_or(0);
  return track;
}

QList<GeneratedTrack> decodeGeneratedTracks(const std::optional<QString>& text) {
  return decodeJsonList<GeneratedTrack>(text.value_or(QString()), &GeneratedTrack::fromJson);
}

QString encodeGeneratedTracks(const QList<GeneratedTrack>& tracks) {
  return encodeJsonList(tracks);
}

}  // namespace nolvex
