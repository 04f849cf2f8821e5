#include <gtest/gtest.h>

#include <QTimeZone>
#include <vector>

#include "data/records/LocalTimes.h"
#include "support/ScopedTimeZone.h"

namespace nolvex::testing {
namespace {

// Everything a reader of a local date-time can see, beyond the instant that == compares.
void expectSameLocalTime(const QDateTime& got, qint64 seconds, const char* zone) {
  const QDateTime want = QDateTime::fromSecsSinceEpoch(seconds);
  const auto where = [&] { return std::string(zone) + " at " + std::to_string(seconds); };
  EXPECT_EQ(got, want) << where();
  EXPECT_EQ(got.timeSpec(), Qt::LocalTime) << where();
  EXPECT_EQ(got.date(), want.date()) << where();
  EXPECT_EQ(got.time(), want.time()) << where();
  EXPECT_EQ(got.offsetFromUtc(), want.offsetFromUtc()) << where();
  EXPECT_EQ(got.isDaylightTime(), want.isDaylightTime()) << where();
}

// Seconds around both clock changes of 2025 in Berlin and New York, in the repeated autumn
// hours, on whole and half hours, far in the past and the future, and a run of 10,000
// minutes, more than the store keeps, so that answers are replaced while the test runs.
std::vector<qint64> secondsToConvert() {
  std::vector<qint64> seconds;
  for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
    const QTimeZone tz(zone);
    for (const QDate day : {QDate(2025, 3, 9), QDate(2025, 3, 30), QDate(2025, 10, 26),
                            QDate(2025, 11, 2)}) {
      const qint64 midnight = QDateTime(day, QTime(0, 0), tz).toSecsSinceEpoch();
      for (qint64 step = 0; step <= 6 * 3600; step += 900) {
        seconds.push_back(midnight + step);
        seconds.push_back(midnight + step - 1);
      }
    }
  }
  seconds.push_back(-2'208'988'800);  // 1900-01-01 UTC
  seconds.push_back(0);
  seconds.push_back(4'102'444'800);  // 2100-01-01 UTC
  const qint64 first = QDateTime(QDate(2025, 3, 25), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
  for (qint64 minute = 0; minute < 10'000; ++minute) seconds.push_back(first + minute * 60);
  return seconds;
}

TEST(LocalTimes, EverySecondReadsAsQtsLocalTimeAcrossClockChangesAndZoneChanges) {
  const std::vector<qint64> seconds = secondsToConvert();
  // Zones coming back, so that an answer kept from another zone would show.
  const std::vector<const char*> zones{"Europe/Berlin", "America/New_York", "Europe/Berlin",
                                       "Australia/Lord_Howe", "Asia/Kolkata", "UTC",
                                       "Europe/Berlin"};
  for (const char* zone : zones) {
    const ScopedTimeZone scoped(zone);
    {
      // One look at the zone for many values, as a read of many rows does it: it must see the
      // zone that changed before it began.
      const LocalZoneCheckedOnce read;
      for (const qint64 second : seconds) {
        expectSameLocalTime(localTimeOfSecond(second), second, zone);
      }
    }
    // Handed out again outside a read.
    for (const qint64 second : seconds) {
      expectSameLocalTime(localTimeOfSecond(second), second, zone);
    }
  }
}

}  // namespace
}  // namespace nolvex::testing
