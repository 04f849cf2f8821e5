#include <gtest/gtest.h>

#include <QtGlobal>
#include <ctime>

#include "models/calendar/IcsImportSummary.h"
#include "models/calendar/IcsParser.h"
#include "support/ScopedTimeZone.h"

namespace nolvex::testing {
namespace {

// Runs the test in a zone one hour ahead of UTC all year.
class IcsParserTest : public ::testing::Test {
 protected:
  testing::ScopedTimeZone zone_{"UTC-1"};
};

QString calendar(const QString& body) {
  return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n") + body +
         QStringLiteral("END:VCALENDAR\r\n");
}

TEST_F(IcsParserTest, UnfoldsSpaceAndTabContinuationsAndAnyLineEnd) {
  EXPECT_EQ(IcsText::unfold(QStringLiteral("A:1\r\n  two\r\n\tthree\r\n\r\nB:2")),
            QStringList({"A:1 twothree", "B:2"}));
  EXPECT_EQ(IcsText::unfold(QStringLiteral("A:1\r b\rC:3\r")), QStringList({"A:1b", "C:3"}));
  EXPECT_EQ(IcsText::unfold(QStringLiteral(" lead\nX:1")), QStringList({" lead", "X:1"}));
  const QString longValue(3000, u'x');
  EXPECT_EQ(IcsText::unfold(QStringLiteral("D:") + longValue + QStringLiteral("\n y")),
            QStringList({QStringLiteral("D:") + longValue + u'y'}));
}

TEST_F(IcsParserTest, UnescapesInOnePass) {
  EXPECT_EQ(IcsText::unescape(QStringLiteral(R"(a\nb\Nc\,d\;e\\f)")), "a\nb\nc,d;e\\f");
  EXPECT_EQ(IcsText::unescape(QStringLiteral(R"(\\n)")), "\\n");
  EXPECT_EQ(IcsText::unescape(QStringLiteral(R"(odd\x end\)")), R"(odd\x end\)");
}

TEST_F(IcsParserTest, DateTimeForms) {
  const QDate day(2025, 6, 10);
  EXPECT_EQ(IcsText::parseDateTime(QStringLiteral("20250610")), day.startOfDay());
  EXPECT_EQ(IcsText::parseDateTime(QStringLiteral("20250610T0900")), day.startOfDay());
  EXPECT_EQ(IcsText::parseDateTime(QStringLiteral("20250610T090000Z")),
            QDateTime(day, QTime(10, 0)));
  EXPECT_EQ(IcsText::parseDateTime(QStringLiteral(" 20250610t090000 ")),
            QDateTime(day, QTime(9, 0)));
  for (const char* bad :
       {"2025061", "20251310", "2025x610", "20250610T250000", "20250610T09ab00", "20250230"}) {
    EXPECT_FALSE(IcsText::parseDateTime(QString::fromLatin1(bad))) << bad;
  }
}

TEST_F(IcsParserTest, BuildsEventsAndListsTheUnreadable) {
  const IcsParseResult result = parseIcs(calendar(QStringLiteral(
      "BEGIN:VEVENT\r\nUID:a1\r\nSUMMARY:Stand\\, "
      "up\r\nDTSTART;TZID=Europe/Paris:20250610T090000\r\n"
      "DTEND:20250610T090000\r\nDESCRIPTION:Main\r\nBEGIN:VALARM\r\nDESCRIPTION:Alarm\r\n"
      "SUMMARY:Alarm\r\nEND:VALARM\r\nLOCATION:Room 1\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nSUMMARY:Holiday\r\nDTSTART;value=date:20250612\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nSUMMARY:No start\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nDTSTART:2025\r\nEND:VEVENT\r\n"
      "begin:vevent\r\nDTSTART:20250613T080000\r\nend:vevent\r\n"
      "BEGIN:VEVENT\r\nSUMMARY:Left open\r\nDTSTART:20250614\r\n")));
  ASSERT_EQ(result.events.size(), 3);
  const IcsEvent& standup = result.events[0];
  EXPECT_EQ(standup.uid, "a1");
  EXPECT_EQ(standup.title, "Stand, up");
  EXPECT_EQ(standup.start, QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
  EXPECT_EQ(standup.start.secsTo(standup.end), 1800);
  EXPECT_EQ(standup.description, "Main");
  EXPECT_EQ(standup.location, "Room 1");

  const IcsEvent& holiday = result.events[1];
  EXPECT_EQ(holiday.start, QDate(2025, 6, 12).startOfDay());
  EXPECT_EQ(holiday.start.secsTo(holiday.end), 86400);
  EXPECT_EQ(holiday.uid, "tarpin-2025-06-12T00:00:00-Holiday");

  EXPECT_EQ(result.events[2].title, "Untitled event");
  EXPECT_EQ(result.events[2].start.secsTo(result.events[2].end), 3600);
  EXPECT_EQ(result.unreadable,
            QStringList({"No start: no start time", "An event: unreadable start time"}));
}

TEST_F(IcsParserTest, SummarySentences) {
  EXPECT_EQ(IcsImportSummary{}.describe(), "No events found in that file");
  EXPECT_EQ((IcsImportSummary{2, 0, 1, {"x"}}).describe(), "2 added, 1 unchanged, 1 skipped");
  EXPECT_EQ((IcsImportSummary{0, 0, 0, {"x"}}).describe(), "1 event could not be read");
  EXPECT_EQ((IcsImportSummary{0, 0, 0, {"x", "y"}}).describe(), "2 events could not be read");
  EXPECT_EQ((IcsImportSummary{0, 3, 0, {}}).describe(), "3 updated");
}

}  // namespace
}  // namespace nolvex::testing
