#include <gtest/gtest.h>

#include "support/ScopedTimeZone.h"
#include "utils/format/ClockPreference.h"
#include "utils/format/CountFormat.h"
#include "utils/format/DateTimeFormat.h"
#include "utils/format/DurationFormat.h"
#include "utils/format/FileNameOf.h"

namespace nolvex {
namespace {

using namespace std::chrono_literals;
using testing::ScopedTimeZone;

QDateTime formatAt(int y, int mo, int d, int h, int mi, int s = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

class ClockFormat : public ::testing::Test {
 protected:
  ~ClockFormat() override { setUse12HourClock(false); }
  ScopedTimeZone zone_{"UTC"};
};

TEST_F(ClockFormat, FollowsTheClockPreference) {
  const struct {
    QDateTime time;
    bool withSeconds;
    const char* twentyFour;
    const char* twelve;
  } cases[] = {
      {formatAt(2025, 3, 5, 13, 5), false, "13:05", "1:05"},
      {formatAt(2025, 3, 5, 0, 30), false, "00:30", "12:30"},
      {formatAt(2025, 3, 5, 12, 0), false, "12:00", "12:00"},
      {formatAt(2025, 3, 5, 9, 0), true, "09:00:00", "9:00:00"},
      {formatAt(2025, 3, 5, 9, 30, 5), true, "09:30:05", "9:30:05"},
  };
  for (const auto& c : cases) {
    setUse12HourClock(false);
    EXPECT_EQ(formatClock(c.time, c.withSeconds), QString::fromUtf8(c.twentyFour));
    setUse12HourClock(true);
    EXPECT_EQ(formatClock(c.time, c.withSeconds), QString::fromUtf8(c.twelve));
  }
}

TEST_F(ClockFormat, DatesUseFixedMonthAbbreviations) {
  EXPECT_EQ(formatDate(formatAt(2025, 3, 5, 9, 30)), "Mar 5");
  EXPECT_EQ(formatDateYear(formatAt(2025, 12, 25, 9, 30)), "Dec 25, 2025");
  EXPECT_EQ(formatDateTime(formatAt(2025, 3, 5, 9, 30)), "Mar 5, 09:30");
  setUse12HourClock(true);
  EXPECT_EQ(formatDateTime(formatAt(2025, 1, 31, 21, 5)), "Jan 31, 9:05");
}

TEST_F(ClockFormat, TimeRanges) {
  EXPECT_EQ(formatTimeRange(formatAt(2025, 6, 10, 9, 0), formatAt(2025, 6, 10, 10, 30)),
            "09:00–10:30");
  EXPECT_EQ(formatTimeRange(formatAt(2025, 6, 10, 9, 0), formatAt(2025, 6, 10, 10, 30), " – "),
            "09:00 – 10:30");
  EXPECT_EQ(formatTimeRange(formatAt(2025, 6, 10, 0, 0), formatAt(2025, 6, 11, 0, 0)), "All day");
  EXPECT_EQ(formatTimeRange(formatAt(2025, 6, 10, 0, 0, 15), formatAt(2025, 6, 11, 0, 0, 40)),
            "All day");
  EXPECT_EQ(formatTimeRange(formatAt(2025, 6, 10, 0, 0), formatAt(2025, 6, 13, 0, 0)),
            "All day · 3 days");
  EXPECT_EQ(formatTimeRange(formatAt(2025, 6, 10, 0, 0), formatAt(2025, 6, 10, 0, 0)),
            "00:00–00:00");
  EXPECT_EQ(formatTimeRange(formatAt(2025, 6, 11, 0, 0), formatAt(2025, 6, 10, 0, 0)),
            "00:00–00:00");
}

TEST(TimeRange, AllDayAcrossDaylightSaving) {
  ScopedTimeZone zone("Europe/Berlin");
  // 2025-03-30 has 23 hours, 2025-10-26 has 25.
  EXPECT_EQ(formatTimeRange(formatAt(2025, 3, 30, 0, 0), formatAt(2025, 3, 31, 0, 0)), "All day");
  EXPECT_EQ(formatTimeRange(formatAt(2025, 10, 26, 0, 0), formatAt(2025, 10, 27, 0, 0)), "All day");
  EXPECT_EQ(formatTimeRange(formatAt(2025, 3, 29, 0, 0), formatAt(2025, 4, 1, 0, 0)),
            "All day · 3 days");
}

TEST(DurationFormat, TruncatesToTheLargestUnits) {
  const struct {
    std::chrono::milliseconds duration;
    const char* text;
  } cases[] = {{0s, "0s"},    {45s, "45s"},      {59s, "59s"},  {59999ms, "59s"},
               {60s, "1m"},   {3599s, "59m"},    {3600s, "1h"}, {5400s, "1h 30m"},
               {7200s, "2h"}, {90061s, "25h 1m"}};
  for (const auto& c : cases) {
    EXPECT_EQ(formatDuration(c.duration), QString::fromUtf8(c.text)) << c.duration.count();
  }
}

TEST(CountFormat, GroupsThousands) {
  const struct {
    qint64 n;
    const char* text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1,000"},
               {-1000, "-1,000"},
               {-1234567, "-1,234,567"},
               {100000, "100,000"},
               {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"}};
  for (const auto& c : cases) EXPECT_EQ(formatCount(c.n), QString::fromUtf8(c.text)) << c.n;
}

TEST(FileNameOf, TakesThePartAfterTheLastSeparator) {
  EXPECT_EQ(fileNameOf("/a/b/c.txt"), "c.txt");
  EXPECT_EQ(fileNameOf("C:\\dir\\c.txt"), "c.txt");
  EXPECT_EQ(fileNameOf("C:\\dir/sub\\c.txt"), "c.txt");
  EXPECT_EQ(fileNameOf("name"), "name");
  EXPECT_EQ(fileNameOf("/a/b/"), "");
}

}  // namespace
}  // namespace nolvex
