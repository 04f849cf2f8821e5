/*
 * Checks reading and writing of ISO date-times, with and without a zone. Text with no zone is
 * local time, and "Z" or an offset fixes the instant. The middle test compares two reading paths
 * against each other rather than against fixed values.
 */
#include <gtest/gtest.h>

#include "utils/IsoDateTime.h"

namespace nolvex {
namespace {

TEST(IsoDateTime, ReadsTheCommonForms) {
  const QDateTime utc(QDate(2025, 6, 10), QTime(9, 30, 5, 250), Qt::UTC);
  // Each text names the same instant: 11:30 at +02:00 and 08:30 at -01:00 are both 09:30 UTC.
  // Digits past the milliseconds are cut, so .250999 gives 250.
  for (const char* text :
       {"2025-06-10T09:30:05.250Z", "2025-06-10 09:30:05.250999Z", "2025-06-10T11:30:05.250+02:00",
        "20250610T083005,25-0100", "2025-06-10T09:30:05.250 z"}) {
    EXPECT_EQ(readIsoDateTime(text), utc) << text;
  }
  const auto local = readIsoDateTime("2025-06-10T09:30");
  ASSERT_TRUE(local);
  EXPECT_EQ(local->timeSpec(), Qt::LocalTime);
  EXPECT_EQ(local->time(), QTime(9, 30));
  for (const char* text :
       {"", "soon", "2025-13-01", "2025-02-30", "2025-06-10T25:00", "2025-06-10T", "10/06/2025"}) {
    EXPECT_FALSE(readIsoDateTime(text)) << text;
  }
}

// The planner's own form is read by hand; the same text without dashes and colons goes through
// the general pattern, and both must give the same.
TEST(IsoDateTime, TheWrittenFormReadsAsTheGeneralPatternDoes) {
  for (const char* text :
       {"2025-06-10T09:30:05", "2025-06-10T09:30:05.2", "2025-06-10T09:30:05.250",
        "2025-06-10 09:30:05,250999", "2025-06-10T09:30:05.250Z", "2025-06-10T09:30:05z",
        "2025-02-30T09:30:05", "2025-06-10T24:00:00", "2025-06-10T09:60:00", "0000-01-01T00:00:00Z",
        "2025-06-10T09:30:05.", "2025-06-10T09:30:05.Z", "2025-06-10T09:30:05.250 Z",
        "2025-06-10T09:30:05+0200"}) {
    const QString written = QString::fromLatin1(text);
    // The first 19 characters hold the date and time. Separators are removed only there, because
    // the rest may hold an offset whose minus sign matters.
    QString compact = written.left(19);
    compact.remove(u'-').remove(u':');
    compact += written.mid(19);
    const std::optional<QDateTime> read = readIsoDateTime(written);
    EXPECT_EQ(read, readIsoDateTime(compact)) << text;
    if (read) {
      // Equality of QDateTime compares instants, so the time spec needs its own check.
      EXPECT_EQ(read->timeSpec(), readIsoDateTime(compact)->timeSpec()) << text;
    }
  }
  // The fraction is a decimal part of a second: ".2" is 200 ms, not 2.
  EXPECT_EQ(readIsoDateTime("2025-06-10T09:30:05.2"),
            QDateTime(QDate(2025, 6, 10), QTime(9, 30, 5, 200), Qt::LocalTime));
}

TEST(IsoDateTime, WritesLocalWithoutSuffixAndUtcWithZ) {
  EXPECT_EQ(writeIsoDateTime(QDateTime(QDate(2025, 6, 10), QTime(9, 5, 1, 7), Qt::LocalTime)),
            "2025-06-10T09:05:01.007");
  EXPECT_EQ(writeIsoDateTime(QDateTime(QDate(2025, 6, 10), QTime(9, 5, 1, 7), Qt::UTC)),
            "2025-06-10T09:05:01.007Z");
}

}  // namespace
}  // namespace nolvex
