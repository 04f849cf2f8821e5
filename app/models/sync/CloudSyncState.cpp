/*
 * Converts the sync progress record to compact JSON text and back. Encoding leaves out unset
 * optionals and false flags, and decoding reads a missing member as the same default, so a record
 * survives the round trip. The readers signal a bad counter by throwing, and the single catch in
 * decode turns that into a default state. The time of the last pass goes through a pair of text
 * helpers that carry microseconds beside the milliseconds Qt keeps.
 */
#include "models/sync/CloudSyncState.h"

#include <QRegularExpression>
#include <limits>

#include "core/Json.h"
#include "core/JsonRead.h"
#include "utils/IsoDateTime.h"

namespace nolvex {

namespace {

// A "cursor" or "pushedTo" member: absent or null is 0, a number is truncated, anything else
// makes the whole text unreadable.
qint64 syncCounterAt(const Json& object, const char* key) {
  const std::optional<double> number = readNumber(object, key);
  if (!number) return 0;
  const auto whole = truncatedInRange(*number, std::numeric_limits<qint64>::min() / 2,
                                      std::numeric_limits<qint64>::max() / 2);
  // Throwing here makes decode discard the whole record, account id and off flag included, instead
  // of resuming from a made-up position.
  if (!whole) throw JsonTypeError(std::string(key) + " out of range");
  return *whole;
}

// Unlike the counters, a member of the wrong type reads as false here and leaves the rest of the
// record usable.
bool syncFlagAt(const Json& object, const char* key) {
  const Json* member = jsonMember(object, key);
  return member && member->is_boolean() && member->get<bool>();
}

}  // namespace

QString writeLocalMicros(qint64 micros) {
  // Rounds down for negative values too, so the remainder below stays within 0 to 999. For -1500
  // this gives -2 milliseconds and a remainder of 500, where plain division would give -1 and
  // -500.
  const qint64 millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
  const int extra = static_cast<int>(micros - millis * 1000);
  QString text = QDateTime::fromMSecsSinceEpoch(millis).toLocalTime().toString(
      QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  // Zero padding keeps the digits in place: 7 microseconds after .123 is written as .123007.
  if (extra != 0) text += QStringLiteral("%1").arg(extra, 3, 10, QLatin1Char('0'));
  return text;
}

std::optional<qint64> readLocalMicros(const QString& text) {
  const std::optional<QDateTime> time = readIsoDateTime(text);
  if (!time) return std::nullopt;
  qint64 micros = time->toMSecsSinceEpoch() * 1000;
  // The reader keeps milliseconds; the next three fraction digits are added here.
  static const QRegularExpression kFractionDigits(QStringLiteral("[.,](\\d{4,})"));
  const QRegularExpressionMatch match = kFractionDigits.match(text);
  // Skips the three digits already counted as milliseconds and pads a short rest on the right:
  // "123456" adds 456, while "1234" adds 400. Digits after the sixth are dropped.
  if (match.hasMatch()) micros += match.captured(1).mid(3, 3).leftJustified(3, QLatin1Char('0')).toInt();
  return micros;
}

QString CloudSyncState::encode() const {
  Json json = Json::object();
  if (off) json["off"] = true;
  if (uid) json["uid"] = toUtf8(*uid);
  json["cursor"] = cursor;
  json["pushedTo"] = pushedTo;
  if (pushedId) json["pushedId"] = toUtf8(*pushedId);
  if (lastAt) json["lastAt"] = toUtf8(writeLocalMicros(*lastAt));
  if (full) json["full"] = true;
  return dumpJson(json);
}

CloudSyncState CloudSyncState::decode(const std::optional<QString>& text) {
  if (!text || text->isEmpty()) return {};
  try {
    const Json json = parseJson(*text);
    if (json.is_discarded() || !json.is_object()) return {};
    CloudSyncState state;
    state.off = syncFlagAt(json, "off");
    state.uid = readText(json, "uid");
    state.cursor = syncCounterAt(json, "cursor");
    state.pushedTo = syncCounterAt(json, "pushedTo");
    state.pushedId = readText(json, "pushedId");
    const Json* lastAt = jsonMember(json, "lastAt");
    // A time that is missing, not a text or unreadable leaves lastAt unset without rejecting the
    // progress fields.
    if (lastAt && lastAt->is_string()) {
      state.lastAt = readLocalMicros(fromUtf8(lastAt->get_ref<const std::string&>()));
    }
    state.full = syncFlagAt(json, "full");
    return state;
  } catch (...) {
    return {};
  }
}

CloudSyncState CloudSyncState::copyWith(std::optional<qint64> newCursor, std::optional<bool> newOff,
                                        std::optional<qint64> newPushedTo) const {
  CloudSyncState copy = *this;
  // The optional tells "not given" from a real zero or false, so passing 0 does reset the cursor.
  // The account, pushedId, lastAt and full are carried over as they are.
  if (newCursor) copy.cursor = *newCursor;
  if (newOff) copy.off = *newOff;
  if (newPushedTo) copy.pushedTo = *newPushedTo;
  return copy;
}

std::optional<QDateTime> CloudSyncState::lastAtTime() const {
  if (!lastAt) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(*lastAt / 1000).toLocalTime();
}

bool CloudSyncState::sameProgress(const CloudSyncState& other) const {
  return uid == other.uid && cursor == other.cursor && pushedTo == other.pushedTo &&
         pushedId == other.pushedId && full == other.full;
}

}  // namespace nolvex
