/*
 * Keeps a use count and a last-opened time per tile kind, stores them as a JSON object keyed by
 * tile name and sorts kinds by them. Decoding skips members it cannot use and keeps the rest,
 * recording returns an updated copy, and ordered reads both records to rank the kinds it is given.
 * Times pass through the two text functions, which carry microseconds beside the milliseconds that
 * QDateTime holds.
 */
#include "models/dashboard/HeroUsage.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/Json.h"
#include "core/LenientJson.h"

namespace nolvex {

namespace {

// A positive JSON integer within 64 signed bits; anything else gives none.
std::optional<qint64> heroUsageCount(const Json& value) {
  // Unsigned values go first because they also pass the integer test below, where a number beyond
  // the signed range would be misread.
  if (value.is_number_unsigned()) {
    const auto count = value.get<std::uint64_t>();
    if (count == 0 || count > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      return std::nullopt;
    }
    return static_cast<qint64>(count);
  }
  if (value.is_number_integer() && value.get<std::int64_t>() > 0) {
    return value.get<std::int64_t>();
  }
  return std::nullopt;
}

}  // namespace

QString heroUseTimeText(const HeroUseTime& time) {
  QString text = time.at.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  // Padding to three digits keeps the place value: 45 extra microseconds after .123 are written as
  // .123045.
  if (time.extraMicros != 0) text += QStringLiteral("%1").arg(time.extraMicros, 3, 10, QChar('0'));
  return text;
}

std::optional<HeroUseTime> parseHeroUseTime(const QString& text) {
  // Matches only when the fraction ends the text; anything else goes to Qt's own ISO parser with
  // extraMicros left at 0.
  static const QRegularExpression kFraction(QStringLiteral(R"(^(.*T[0-9:]+)[.,]([0-9]+)$)"));
  HeroUseTime time;
  const QRegularExpressionMatch match = kFraction.match(text);
  if (match.hasMatch()) {
    // Padding and cutting give exactly six digits: "5" becomes 500000, so 500 ms and 0 extra, and
    // "1234567" becomes 123456, so 123 ms and 456 extra.
    const QString digits = (match.captured(2) + QStringLiteral("000000")).left(6);
    time.at = QDateTime::fromString(match.captured(1) + '.' + digits.left(3), Qt::ISODateWithMs);
    time.extraMicros = digits.mid(3).toInt();
  } else {
    time.at = QDateTime::fromString(text, Qt::ISODate);
  }
  if (!time.at.isValid()) return std::nullopt;
  // Stored times are local: a zone in the text is read and the time shown in local terms.
  time.at = time.at.toLocalTime();
  return time;
}

HeroUsage HeroUsage::decode(const std::optional<QString>& text) {
  HeroUsage usage;
  if (!text || text->isEmpty()) return usage;
  const Json object = parseLenientJson(*text);
  if (!object.is_object()) return usage;
  for (auto member = object.begin(); member != object.end(); ++member) {
    const std::optional<HeroTile> tile = HeroTileX::parse(fromUtf8(member.key()));
    if (!tile || !member.value().is_object()) continue;
    const Json& entry = member.value();
    if (const auto n = entry.find("n"); n != entry.end()) {
      const std::optional<qint64> count = heroUsageCount(*n);
      // Keeps one pair per kind, which countFor and recording rely on, as they stop at the first
      // match.
      if (count && usage.countFor(*tile) == 0) usage.counts.append({*tile, *count});
    }
    // The time is read even without a usable count; such a kind has count 0 but still sorts ahead
    // of uncounted kinds without a time.
    if (const auto t = entry.find("t"); t != entry.end() && t->is_string()) {
      const std::optional<HeroUseTime> time =
          parseHeroUseTime(fromUtf8(t->get_ref<const std::string&>()));
      if (time) usage.lastOpened.insert(*tile, *time);
    }
  }
  return usage;
}

QString HeroUsage::encode() const {
  Json object = Json::object();
  for (const auto& [tile, count] : counts) {
    Json entry = Json::object();
    entry["n"] = count;
    const auto time = lastOpened.constFind(tile);
    if (time != lastOpened.constEnd()) entry["t"] = toUtf8(heroUseTimeText(*time));
    object[toUtf8(HeroTileX::name(tile))] = std::move(entry);
  }
  return dumpJson(object);
}

HeroUsage HeroUsage::recording(HeroTile tile, const QDateTime& now) const {
  HeroUsage copy = *this;
  const auto found = std::find_if(copy.counts.begin(), copy.counts.end(),
                                  [tile](const auto& entry) { return entry.first == tile; });
  // A first use goes to the end of the list, which keeps the order of first use. A count already
  // at the largest value stays there instead of overflowing.
  if (found == copy.counts.end()) {
    copy.counts.append({tile, 1});
  } else if (found->second < std::numeric_limits<qint64>::max()) {
    ++found->second;
  }
  copy.lastOpened.insert(tile, HeroUseTime{now.toLocalTime(), 0});
  return copy;
}

qint64 HeroUsage::countFor(HeroTile tile) const {
  for (const auto& [kind, count] : counts) {
    if (kind == tile) return count;
  }
  return 0;
}

QList<HeroTile> HeroUsage::ordered(QList<HeroTile> tiles) const {
  // std::sort is not stable, so the final comparison by enum value is what fixes the order of
  // kinds with equal counts and times.
  std::sort(tiles.begin(), tiles.end(), [this](HeroTile a, HeroTile b) {
    const qint64 countA = countFor(a);
    const qint64 countB = countFor(b);
    if (countA != countB) return countA > countB;
    const auto timeA = lastOpened.constFind(a);
    const auto timeB = lastOpened.constFind(b);
    const bool hasA = timeA != lastOpened.constEnd();
    const bool hasB = timeB != lastOpened.constEnd();
    if (hasA != hasB) return hasA;
    if (hasA && *timeA != *timeB) return *timeA > *timeB;
    return static_cast<int>(a) < static_cast<int>(b);
  });
  return tiles;
}

}  // namespace nolvex
