/*
 * Reads, checks, places and writes challenge packs. Text passes through decode, which hands each
 * object in "days" to readDay; helpers throw WrongType for a mistyped value, and the public
 * readers turn that into a failed Result, while input that is simply not a pack or not a usable
 * day gives an empty success. decode does not apply the size limits, so refusal has to be asked
 * separately before a pack is added. placedFrom then maps one entry to local start and end times,
 * with range checks of its own.
 */
#include "models/challenge/ChallengePack.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace nolvex {

namespace {

constexpr qint64 kDefaultMinutes = 30;
constexpr qint64 kPackMinutesPerDay = 1440;
constexpr int kEarliestPlacedYear = 1;
constexpr int kLatestPlacedYear = 9999;
// More days than lie between the first and the last storable year: such an offset can never be
// placed, and checking it first keeps every sum below far from overflowing.
constexpr qint64 kPlaceableDaySpan = 3'700'000;

bool placeableYear(const QDateTime& time) {
  return time.isValid() && time.date().year() >= kEarliestPlacedYear &&
         time.date().year() <= kLatestPlacedYear;
}

// Thrown by the readers in this namespace and caught in ChallengeDay::fromJson and
// ChallengePack::decode, so it does not leave those two.
struct WrongType {
  QString message;
};

QString textOf(const Json& value, const char* key) {
  if (!value.is_string()) throw WrongType{QStringLiteral("\"%1\" is not a text").arg(key)};
  return fromUtf8(value.get<std::string>());
}

// A number truncated towards zero.
qint64 wholeNumberOf(const Json& value, const char* key) {
  if (!value.is_number()) throw WrongType{QStringLiteral("\"%1\" is not a number").arg(key)};
  if (value.is_number_integer()) {
    // Integers above the signed maximum are held as unsigned; without this check the conversion
    // below would turn them negative.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
      throw WrongType{QStringLiteral("\"%1\" is too large").arg(key)};
    }
    return value.get<qint64>();
  }
  // Truncation means 7.9 reads as 7 and -0.5 as 0, so a "day" of -0.5 still counts as the start
  // day.
  const double number = std::trunc(value.get<double>());
  // 9.2e18 lies just under the qint64 limit of about 9.22e18, so the cast below stays in range;
  // casting a larger double would be undefined.
  if (!std::isfinite(number) || std::abs(number) >= 9.2e18) {
    throw WrongType{QStringLiteral("\"%1\" is too large").arg(key)};
  }
  return static_cast<qint64>(number);
}

// The member, or none when missing or null.
const Json* memberOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

// Expects an object. Members are checked in sequence, so an entry dropped for its day or title
// never has its later members examined: a day of -1 with a numeric title is dropped, not an error.
std::optional<ChallengeDay> readDay(const Json& object) {
  const Json* day = memberOf(object, "day");
  if (!day) return std::nullopt;
  ChallengeDay read;
  read.day = wholeNumberOf(*day, "day");
  if (read.day < 0) return std::nullopt;
  const Json* title = memberOf(object, "title");
  if (!title) return std::nullopt;
  read.title = textOf(*title, "title").trimmed();
  if (read.title.isEmpty()) return std::nullopt;
  if (const Json* minutes = memberOf(object, "minutes")) {
    read.minutes = wholeNumberOf(*minutes, "minutes");
    // Zero, negative and truncated-to-zero lengths become 30, the same length a missing "minutes"
    // keeps from the field's default.
    if (read.minutes < 1) read.minutes = kDefaultMinutes;
  }
  // The range is not checked here. refusal rejects a minute outside the day, while placedFrom
  // carries it into a neighbouring day.
  if (const Json* at = memberOf(object, "at")) read.at = wholeNumberOf(*at, "at");
  if (const Json* steps = memberOf(object, "steps")) {
    if (!steps->is_array()) throw WrongType{QStringLiteral("\"steps\" is not a list")};
    for (const Json& step : *steps) {
      // A step that is not a text is skipped, though a "steps" that is not a list is an error.
      if (!step.is_string()) continue;
      const QString text = fromUtf8(step.get<std::string>()).trimmed();
      if (!text.isEmpty()) read.steps << text;
    }
  }
  return read;
}

}  // namespace

Json ChallengeDay::toJson() const {
  Json object = Json::object();
  object["day"] = day;
  object["title"] = toUtf8(title);
  if (at) object["at"] = *at;
  object["minutes"] = minutes;
  if (!steps.isEmpty()) {
    Json list = Json::array();
    for (const QString& step : steps) list.push_back(toUtf8(step));
    object["steps"] = std::move(list);
  }
  return object;
}

Result<std::optional<ChallengeDay>> ChallengeDay::fromJson(const Json& object) {
  using Outcome = Result<std::optional<ChallengeDay>>;
  // A non-object is reported as no day rather than as an error; readDay relies on having an
  // object.
  if (!object.is_object()) return Outcome::success(std::nullopt);
  try {
    return Outcome::success(readDay(object));
  } catch (const WrongType& error) {
    return Outcome::failure(error.message);
  }
}

std::optional<ChallengePlacement> ChallengeDay::placedFrom(const QDate& startDay,
                                                         qint64 startMinute) const {
  // The division below rounds down for negative minutes too. Negating minute + 1 instead of minute
  // keeps even the lowest qint64 from overflowing.
  const qint64 minute = at.value_or(startMinute);
  // Whole days before or after the start day that the minute runs into, rounded down.
  const qint64 extraDays = minute >= 0 ? minute / kPackMinutesPerDay
                                       : -((-(minute + 1)) / kPackMinutesPerDay) - 1;
  // These bounds must come before the sums below: they keep day + extraDays and minutes * 60 far
  // inside qint64.
  if (day > kPlaceableDaySpan || std::abs(extraDays) > kPlaceableDaySpan ||
      minutes > kPlaceableDaySpan * kPackMinutesPerDay) {
    return std::nullopt;
  }
  // Leaves 0 to 1439, as QTime needs. Minute 1500 gives one extra day and 60, so 01:00 the next
  // day; minute -30 gives -1 and 1410, so 23:30 the day before.
  const qint64 rest = minute - extraDays * kPackMinutesPerDay;
  const QDateTime start(startDay.addDays(day + extraDays), QTime(int(rest / 60), int(rest % 60)));
  // An invalid startDay also ends here, since it makes an invalid start.
  if (!placeableYear(start)) return std::nullopt;
  const QDateTime end = start.addSecs(minutes * 60);
  // The end needs its own check, because an entry that starts late in year 9999 can run into the
  // year after.
  if (!placeableYear(end)) return std::nullopt;
  return ChallengePlacement{start, end};
}

// Reports the first breach found: the entry count, then each entry in order by day, start minute
// and length. The limits themselves are allowed, so 1440 minutes pass and 1441 do not.
std::optional<QString> ChallengePack::refusal() const {
  const auto refused = [](const QString& reason) {
    return QStringLiteral("That challenge pack can't be added — ") + reason + u'.';
  };
  if (days.size() > kMostEntries) {
    return refused(QStringLiteral("it has %1 days, and at most %2 can be added")
                       .arg(days.size())
                       .arg(kMostEntries));
  }
  for (const ChallengeDay& entry : days) {
    if (entry.day > kLatestDay) {
      return refused(QStringLiteral("\"%1\" falls %2 days after the start, and at most %3 "
                                    "(a hundred years) can")
                         .arg(entry.title)
                         .arg(entry.day)
                         .arg(kLatestDay));
    }
    if (entry.at && (*entry.at < 0 || *entry.at > kLastMinuteOfDay)) {
      return refused(QStringLiteral("\"%1\" starts at minute %2 of its day, and \"at\" must lie "
                                    "between 0 and %3")
                         .arg(entry.title)
                         .arg(*entry.at)
                         .arg(kLastMinuteOfDay));
    }
    if (entry.minutes > kMostMinutes) {
      return refused(QStringLiteral("\"%1\" lasts %2 minutes, and at most %3 (one whole day) "
                                    "can be added")
                         .arg(entry.title)
                         .arg(entry.minutes)
                         .arg(kMostMinutes));
    }
  }
  return std::nullopt;
}

qint64 ChallengePack::length() const {
  qint64 span = 0;
  // Offsets count from 0, hence the plus 1. Gaps count too: entries on days 0 and 3 give a length
  // of 4.
  for (const ChallengeDay& entry : days) span = std::max(span, entry.day + 1);
  return span;
}

Json ChallengePack::toJson() const {
  Json object = Json::object();
  object["tarpinPack"] = 1;
  object["name"] = toUtf8(name);
  // Trimmed here as decode does when reading, so surrounding blanks do not survive a round trip.
  if (!description.trimmed().isEmpty()) object["description"] = toUtf8(description.trimmed());
  Json list = Json::array();
  for (const ChallengeDay& entry : days) list.push_back(entry.toJson());
  object["days"] = std::move(list);
  return object;
}

QString ChallengePack::encode() const {
  return fromUtf8(toJson().dump(2));
}

Result<std::optional<ChallengePack>> ChallengePack::decode(const QString& text) {
  using Outcome = Result<std::optional<ChallengePack>>;
  QString error;
  const Json object = parseJson(text, &error);
  // Too deep to read is a refusal of its own, not merely a text that is no pack.
  if (object.is_discarded() && error == jsonTooDeepError()) return Outcome::failure(error);
  // Only the marker's presence is tested: any value other than null is accepted, not just the 1
  // that toJson writes.
  if (object.is_discarded() || !object.is_object() || !memberOf(object, "tarpinPack")) {
    return Outcome::success(std::nullopt);
  }
  try {
    ChallengePack pack;
    const Json* name = memberOf(object, "name");
    if (!name) return Outcome::success(std::nullopt);
    pack.name = textOf(*name, "name").trimmed();
    if (pack.name.isEmpty()) return Outcome::success(std::nullopt);
    const Json* days = memberOf(object, "days");
    // A "days" that is not a list means the text is no pack, whereas a mistyped name or
    // description is an error.
    if (!days || !days->is_array()) return Outcome::success(std::nullopt);
    for (const Json& element : *days) {
      if (!element.is_object()) continue;
      // An unusable day is left out, but a mistyped value inside one throws and fails the whole
      // pack.
      if (auto day = readDay(element)) pack.days << *day;
    }
    if (pack.days.isEmpty()) return Outcome::success(std::nullopt);
    // Read last, so a mistyped description only matters once the pack has a name and a usable day.
    if (const Json* description = memberOf(object, "description")) {
      pack.description = textOf(*description, "description").trimmed();
    }
    return Outcome::success(pack);
  } catch (const WrongType& error) {
    return Outcome::failure(error.message);
  }
}

}  // namespace nolvex
