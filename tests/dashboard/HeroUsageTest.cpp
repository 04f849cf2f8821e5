/*
 * Checks how tile usage is read from stored JSON, ranked for the dock, counted on each click and
 * written back. Text is decoded into a HeroUsage, asked for counts and an order, then encoded
 * again, so reading and writing are held to one format.
 */
#include <gtest/gtest.h>

#include "models/dashboard/HeroUsage.h"

namespace nolvex {
namespace {

TEST(HeroUsageCodec, DecodesMembersOneByOneAndOrdersTheDock) {
  // A wrong member costs only itself: "Timer" does not overwrite the 3 of "timer", and 1e400 and
  // 2.0 both read as a count of 0.
  const HeroUsage usage = HeroUsage::decode(
      QStringLiteral(R"({"timer":{"n":3},"quotes":{"n":3,"t":"2026-03-05T14:07:09.123"},)"
                     R"("games":{"n":0,"t":"2026-03-06T08:00:00.000"},"Timer":{"n":9},"pins":5,)"
                     R"("habits":{"n":1e400,"t":"later"},"level":{"n":2.0},"moodboard":{"n":4}})"));
  EXPECT_EQ(usage.countFor(HeroTile::timer), 3);
  EXPECT_EQ(usage.countFor(HeroTile::games), 0);
  EXPECT_EQ(usage.countFor(HeroTile::habits), 0);
  EXPECT_EQ(usage.countFor(HeroTile::level), 0);
  EXPECT_EQ(usage.countFor(HeroTile::moodboard), 4);
  EXPECT_TRUE(usage.lastOpened.contains(HeroTile::games));
  EXPECT_FALSE(usage.lastOpened.contains(HeroTile::habits));
  // Quotes and timer tie on 3, and quotes wins by having a time; games has the latest time but a
  // count of 0.
  EXPECT_EQ(usage.ordered({HeroTile::games, HeroTile::timer, HeroTile::quotes}),
            (QList<HeroTile>{HeroTile::quotes, HeroTile::timer, HeroTile::games}));
  // Neither tile has a count or time, so a fixed order decides, not the order asked for.
  EXPECT_EQ(usage.ordered({HeroTile::pins, HeroTile::focused}),
            (QList<HeroTile>{HeroTile::focused, HeroTile::pins}));
  // The games entry goes, time included, because its count is 0.
  EXPECT_EQ(
      usage.encode(),
      R"({"timer":{"n":3},"quotes":{"n":3,"t":"2026-03-05T14:07:09.123"},"moodboard":{"n":4}})");
  for (const char* text : {"", "x", "[]", "{\"timer\":"}) {
    EXPECT_EQ(HeroUsage::decode(QString::fromLatin1(text)), HeroUsage{}) << text;
  }
  EXPECT_EQ(HeroUsage::decode(std::nullopt), HeroUsage{});
}

TEST(HeroUsageCodec, RecordingCountsAndKeepsMicroseconds) {
  const QDateTime click(QDate(2026, 3, 5), QTime(14, 7, 9, 123));
  const HeroUsage first = HeroUsage{}.recording(HeroTile::timer, click);
  EXPECT_EQ(first.encode(), R"({"timer":{"n":1,"t":"2026-03-05T14:07:09.123"}})");
  const HeroUsage again = first.recording(HeroTile::pins, click).recording(HeroTile::timer, click);
  EXPECT_EQ(again.countFor(HeroTile::timer), 2);
  // Counting timer again updates its entry in place, ahead of pins.
  EXPECT_EQ(again.counts.front().first, HeroTile::timer);

  const QString stored = R"({"timer":{"n":1,"t":"2026-03-05T14:07:09.123456"}})";
  const HeroUsage precise = HeroUsage::decode(stored);
  // QDateTime stops at milliseconds, so .123456 is kept as 123 ms plus 456 extra microseconds.
  EXPECT_EQ(precise.lastOpened.value(HeroTile::timer).extraMicros, 456);
  EXPECT_EQ(precise.encode(), stored);
  // A later microsecond orders first.
  HeroUsage two = HeroUsage::decode(QStringLiteral(
      R"({"focused":{"n":1,"t":"2026-03-05T14:07:09.123001"},"timer":{"n":1,"t":"2026-03-05T14:07:09.123"}})"));
  EXPECT_EQ(two.ordered({HeroTile::timer, HeroTile::focused}).front(), HeroTile::focused);
}

}  // namespace
}  // namespace nolvex
