#pragma once
// How often and how lately each dashboard tile was put back from the dock: the record behind the
// dock's order, with its stored JSON.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <compare>
#include <optional>

#include "models/dashboard/HeroTile.h"

namespace nolvex {

// A local date-time to the microsecond: the date-time holds milliseconds, the extra three
// digits of microseconds ride alongside so that a stored time round-trips.
struct HeroUseTime {
  QDateTime at;
  int extraMicros = 0;  // 0 … 999

  auto operator<=>(const HeroUseTime& other) const {
    if (at != other.at)
      return at < other.at ? std::strong_ordering::less : std::strong_ordering::greater;
    return extraMicros <=> other.extraMicros;
  }
  bool operator==(const HeroUseTime&) const = default;
};

struct HeroUsage {
  // Positive counts in the order kinds were first added.
  QList<QPair<HeroTile, qint64>> counts;
  QHash<HeroTile, HeroUseTime> lastOpened;

  // None, empty or unreadable text gives the empty usage; unreadable members are skipped.
  static HeroUsage decode(const std::optional<QString>& text);
  // One member per counted kind, in count order; an uncounted kind's time is not written.
  QString encode() const;
  // A copy with the kind's count one more and its last-open time now.
  HeroUsage recording(HeroTile tile, const QDateTime& now) const;
  qint64 countFor(HeroTile tile) const;
  // The kinds in dock order: more uses first, then a kind with a time, then the later time,
  // then declaration order.
  QList<HeroTile> ordered(QList<HeroTile> tiles) const;

  bool operator==(const HeroUsage&) const = default;
};

// "2026-03-05T14:07:09.123", with three more digits when the microseconds are not zero.
QString heroUseTimeText(const HeroUseTime& time);
// Reads an ISO 8601 local date-time keeping up to six digits of the seconds' fraction.
std::optional<HeroUseTime> parseHeroUseTime(const QString& text);

}  // namespace nolvex
