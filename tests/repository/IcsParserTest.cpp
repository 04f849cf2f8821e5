/*
 * Pins down how calendar text becomes events, from raw bytes to finished titles, times and
 * lengths. The lower tests call the IcsText helpers directly for unfolding, unescaping and date
 * reading, while the later ones wrap a body in a calendar and pass it through parseIcs, with
 * readIcsBytes in front where encoding matters. Expected local times depend on the process time
 * zone, so tests that compare zoned times set one before they parse or build a QDateTime.
 */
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
  // POSIX zone strings count hours west of UTC as positive, so "UTC-1" lies one hour east. That is
  // why 090000Z is expected at 10:00 below.
  testing::ScopedTimeZone zone_{"UTC-1"};
};

QString calendar(const QString& body) {
  return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n") + body +
         QStringLiteral("END:VCALENDAR\r\n");
}

TEST_F(IcsParserTest, UnfoldsSpaceAndTabContinuationsAndAnyLineEnd) {
  // A fold consumes the line end and exactly one space or tab. Two spaces stand before "two", so
  // one survives, while the single tab before "three" vanishes, giving "1 twothree". The blank
  // line yields no entry.
  EXPECT_EQ(IcsText::unfold(QStringLiteral("A:1\r\n  two\r\n\tthree\r\n\r\nB:2")),
            QStringList({"A:1 twothree", "B:2"}));
  // A lone carriage return ends a line too, and the final one adds no empty entry.
  EXPECT_EQ(IcsText::unfold(QStringLiteral("A:1\r b\rC:3\r")), QStringList({"A:1b", "C:3"}));
  // The first line has nothing to continue, so its leading space stays as content.
  EXPECT_EQ(IcsText::unfold(QStringLiteral(" lead\nX:1")), QStringList({" lead", "X:1"}));
  const QString longValue(3000, u'x');
  EXPECT_EQ(IcsText::unfold(QStringLiteral("D:") + longValue + QStringLiteral("\n y")),
            QStringList({QStringLiteral("D:") + longValue + u'y'}));
}

TEST_F(IcsParserTest, UnescapesInOnePass) {
  // Both \n and \N become a line break.
  EXPECT_EQ(IcsText::unescape(QStringLiteral(R"(a\nb\Nc\,d\;e\\f)")), "a\nb\nc,d;e\\f");
  // An escaped backslash followed by n must give a backslash and the letter n. Replacing one
  // escape kind after another could pair the second backslash with the n and produce a line break.
  EXPECT_EQ(IcsText::unescape(QStringLiteral(R"(\\n)")), "\\n");
  // An unknown escape and a backslash at the very end are kept as written.
  EXPECT_EQ(IcsText::unescape(QStringLiteral(R"(odd\x end\)")), R"(odd\x end\)");
}

TEST_F(IcsParserTest, DateTimeForms) {
  const QDate day(2025, 6, 10);
  EXPECT_EQ(IcsText::parseDateTime(QStringLiteral("20250610")), day.startOfDay());
  // A time without seconds is not read as 09:00. The date still counts, so the result is the start
  // of that day.
  EXPECT_EQ(IcsText::parseDateTime(QStringLiteral("20250610T0900")), day.startOfDay());
  EXPECT_EQ(IcsText::parseDateTime(QStringLiteral("20250610T090000Z")),
            QDateTime(day, QTime(10, 0)));
  EXPECT_EQ(IcsText::parseDateTime(QStringLiteral(" 20250610t090000 ")),
            QDateTime(day, QTime(9, 0)));
  // Rejected are a date one digit short, month 13, a letter in the date, hour 25, letters in the
  // time and 30 February. None of them falls back to the start of the day.
  for (const char* bad :
       {"2025061", "20251310", "2025x610", "20250610T250000", "20250610T09ab00", "20250230"}) {
    EXPECT_FALSE(IcsText::parseDateTime(QString::fromLatin1(bad))) << bad;
  }
}

TEST_F(IcsParserTest, BuildsEventsAndListsTheUnreadable) {
  // Six events go in: three are readable, two have no usable start and are listed as unreadable,
  // and the last, which is never closed, appears in neither list. The alarm nested in the first
  // event has its own SUMMARY and DESCRIPTION, which must not replace the event's, and LOCATION
  // after the alarm must still reach the event.
  const IcsParseResult result = parseIcs(calendar(QStringLiteral(
      "BEGIN:VEVENT\r\nUID:a1\r\nSUMMARY:Stand\\, "
      "up\r\nDTSTART;TZID=Custom/Zone:20250610T090000\r\n"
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
  // An end equal to the start gives the event 30 minutes instead of none.
  EXPECT_EQ(standup.start.secsTo(standup.end), 1800);
  EXPECT_EQ(standup.description, "Main");
  EXPECT_EQ(standup.location, "Room 1");

  const IcsEvent& holiday = result.events[1];
  EXPECT_EQ(holiday.start, QDate(2025, 6, 12).startOfDay());
  // A date-only event without an end lasts one day.
  EXPECT_EQ(holiday.start.secsTo(holiday.end), 86400);
  // Without a UID one is built from the start and the title, so reading the same event again gives
  // the same identifier.
  EXPECT_EQ(holiday.uid, "tarpin-2025-06-12T00:00:00-Holiday");

  EXPECT_EQ(result.events[2].title, "Untitled event");
  EXPECT_EQ(result.events[2].start.secsTo(result.events[2].end), 3600);
  // An untitled event is listed as "An event", not under the "Untitled event" title that readable
  // ones receive.
  EXPECT_EQ(result.unreadable,
            QStringList({"No start: no start time", "An event: unreadable start time"}));
}

TEST_F(IcsParserTest, SummarySentences) {
  EXPECT_EQ(IcsImportSummary{}.describe(), "No events found in that file");
  // Counts of zero are left out of the sentence, and the last field contributes the number of its
  // entries, not their text.
  EXPECT_EQ((IcsImportSummary{2, 0, 1, {"x"}}).describe(), "2 added, 1 unchanged, 1 skipped");
  EXPECT_EQ((IcsImportSummary{0, 0, 0, {"x"}}).describe(), "1 event could not be read");
  EXPECT_EQ((IcsImportSummary{0, 0, 0, {"x", "y"}}).describe(), "2 events could not be read");
  EXPECT_EQ((IcsImportSummary{0, 3, 0, {}}).describe(), "3 updated");
}

// The start and length of the one event of a calendar body, read in Berlin.
struct ReadEvent {
  QDateTime start;
  qint64 seconds = 0;
  QString title;
  std::optional<QString> location;
  std::optional<QString> description;
};

// Gives nothing unless the body holds exactly one event, so a dropped or doubled event fails the
// caller's check.
std::optional<ReadEvent> onlyEvent(const QString& body) {
  const IcsParseResult result = parseIcs(calendar(body));
  if (result.events.size() != 1) return std::nullopt;
  const IcsEvent& event = result.events.first();
  return ReadEvent{event.start, event.start.secsTo(event.end), event.title, event.location,
                   event.description};
}

TEST(IcsParserZones, TimesReadInTheirZoneOrFloating) {
  testing::ScopedTimeZone berlin("Europe/Berlin");
  const QDate day(2025, 3, 3);
  struct Case {
    const char* lines;
    QTime start;
    qint64 seconds;
  };
  // On this date Berlin is at UTC+1 and New York at UTC-5, so 09:00 in New York is 15:00 in
  // Berlin. Windows zone names resolve as well, and an unknown zone is read as local time. DTEND
  // wins over DURATION, a negative duration gives 30 minutes and an unreadable one gives the
  // default hour. A bare date without VALUE=DATE also gets one hour, not a day.
  const Case cases[] = {
      {"DTSTART:20250303T090000Z\r\n", QTime(10, 0), 3600},
      {"DTSTART;TZID=America/New_York:20250303T090000\r\n", QTime(15, 0), 3600},
      {"DTSTART;TZID=\"America/New_York\":20250303T090000\r\n"
       "DTEND;TZID=America/New_York:20250303T100000\r\n",
       QTime(15, 0), 3600},
      {"DTSTART;TZID=W. Europe Standard Time:20250303T090000\r\n", QTime(9, 0), 3600},
      {"DTSTART;TZID=Eastern Standard Time:20250303T090000\r\n", QTime(15, 0), 3600},
      {"DTSTART;TZID=Custom/Zone:20250303T090000\r\n", QTime(9, 0), 3600},
      {"DTSTART;TZID=America/New_York:20250303\r\n", QTime(0, 0), 3600},
      {"DTSTART:20250303T090000\r\nDURATION:PT45M\r\n", QTime(9, 0), 45 * 60},
      {"DTSTART:20250303T090000\r\nDURATION:P1DT2H\r\n", QTime(9, 0), 26 * 3600},
      {"DTSTART:20250303T090000\r\nDURATION:P1W\r\n", QTime(9, 0), 7 * 86400},
      {"DTSTART:20250303T090000\r\nDURATION:-PT5M\r\n", QTime(9, 0), 1800},
      {"DTSTART:20250303T090000\r\nDURATION:soon\r\n", QTime(9, 0), 3600},
      {"DTSTART;VALUE=DATE:20250303\r\nDURATION:P2D\r\n", QTime(0, 0), 2 * 86400},
      {"DTSTART:20250303T090000\r\nDTEND:20250303T093000\r\nDURATION:PT2H\r\n", QTime(9, 0), 1800},
  };
  for (const Case& c : cases) {
    const auto event = onlyEvent(QStringLiteral("BEGIN:VEVENT\r\n") + QString::fromUtf8(c.lines) +
                                 QStringLiteral("END:VEVENT\r\n"));
    ASSERT_TRUE(event) << c.lines;
    EXPECT_EQ(event->start, QDateTime(day, c.start)) << c.lines;
    EXPECT_EQ(event->seconds, c.seconds) << c.lines;
  }
}

TEST(IcsParserQuoting, AQuotedParameterMayHoldColonsAndSemicolons) {
  const auto event = onlyEvent(
      QStringLiteral("BEGIN:VEVENT\r\nDTSTART:20250303T090000\r\n"
                     "LOCATION;ALTREP=\"http://x/y;z\":Room\r\n"
                     "SUMMARY;LANGUAGE=en;X-NOTE=\"a:b\":Plan: review\r\nEND:VEVENT\r\n"));
  ASSERT_TRUE(event);
  EXPECT_EQ(event->location, "Room");
  EXPECT_EQ(event->title, "Plan: review");
}

TEST(IcsParserBytes, FoldsInsideACharacterAndAByteOrderMark) {
  // The fold separates the two UTF-8 bytes of one letter, so lines must be joined as bytes before
  // decoding. The byte order mark is a literal of its own because a hex escape would otherwise
  // swallow the B and E of BEGIN.
  const QByteArray bytes =
      "\xEF\xBB\xBF"
      "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20250303T090000\r\n"
      "SUMMARY:Caf\xC3\r\n \xA9\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  const auto text = readIcsBytes(bytes);
  ASSERT_TRUE(text);
  const IcsParseResult result = parseIcs(*text);
  ASSERT_EQ(result.events.size(), 1);
  EXPECT_EQ(result.events[0].title, QString::fromUtf8("Caf\xC3\xA9"));

  // A lone E9 byte is not valid UTF-8, so the whole input is refused.
  EXPECT_FALSE(readIcsBytes("BEGIN:VCALENDAR\r\nSUMMARY:caf\xE9\r\nEND:VCALENDAR\r\n"));
  // Empty input is a successful read of empty text, not a refusal.
  EXPECT_EQ(readIcsBytes(QByteArray()), QString());
}

}  // namespace
}  // namespace nolvex::testing
