/*
 * Feeds whole calendar files, written the way different kinds of program export them, through
 * readIcsBytes and then parseIcs, and compares the events that come out. The fixture sets the
 * local zone to Berlin, and expectEvents checks titles, local starts and lengths in file order.
 * Between them the files cover folded lines, named and quoted time zones, UTC times, all-day
 * dates, quoted parameters and a duration in place of an end.
 */
#include <gtest/gtest.h>

#include "models/calendar/IcsParser.h"
#include "support/ScopedTimeZone.h"

namespace nolvex::testing {
namespace {

// What a test expects of one event: its title, local start and length in minutes.
struct Expected {
  QString title;
  QDateTime start;
  qint64 minutes;
};

// The ASSERTs here end this helper, not the test that called it. Nothing may be reported as
// unreadable, so a property the parser can't place in one of these files must not turn up as a
// lost event.
void expectEvents(const QByteArray& file, const QList<Expected>& expected) {
  const auto text = readIcsBytes(file);
  ASSERT_TRUE(text) << "the file reads as UTF-8";
  const IcsParseResult result = parseIcs(*text);
  EXPECT_TRUE(result.unreadable.isEmpty()) << result.unreadable.join(", ").toStdString();
  // Checked before the loop, which uses one index for both lists.
  ASSERT_EQ(result.events.size(), expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(result.events[i].title, expected[i].title);
    EXPECT_EQ(result.events[i].start, expected[i].start) << expected[i].title.toStdString();
    // The end is checked through the length, in seconds, so the expected lists need no second
    // date.
    EXPECT_EQ(result.events[i].start.secsTo(result.events[i].end), expected[i].minutes * 60)
        << expected[i].title.toStdString();
  }
}

// Builds a plain local time in 2025, which means Berlin time just while the fixture's zone is in
// force; call it from a RealCalendarExports test.
QDateTime berlin(int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(2025, month, day), QTime(hour, minute));
}

class RealCalendarExports : public ::testing::Test {
 protected:
  // A member, so it is set up before the test body builds its expected times and lasts until the
  // body is done.
  ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(RealCalendarExports, AWebCalendarsExport) {
  // A long HTML description folded every 75 bytes, one fold falling inside "é".
  QByteArray description = "DESCRIPTION:<p>Quarterly planning with the whole team – bring the n";
  // The line break falls between the two bytes of "é". Folds therefore have to be undone on the
  // bytes, before the UTF-8 check: taken line by line, C3 and A9 are both invalid.
  description += "umbers</p><p>Caf\xC3\r\n \xA9 at 10:00</p>";
  // The one space after each line break belongs to the fold and must vanish with it.
  for (int i = 0; i < 6; ++i)
    description += "\r\n <p>More details of the agenda, part " + QByteArray::number(i) + "</p>";
  const QByteArray file =
      "BEGIN:VCALENDAR\r\nPRODID:-//Web Calendar//Calendar 70.9054//EN\r\nVERSION:2.0\r\n"
      "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\nX-WR-CALNAME:Work\r\n"
      "X-WR-TIMEZONE:America/New_York\r\n"
      "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\nX-LIC-LOCATION:America/New_York\r\n"
      "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nTZNAME:EDT\r\n"
      "DTSTART:19700308T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
      "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nTZNAME:EST\r\n"
      "DTSTART:19701101T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\n"
      "END:VTIMEZONE\r\n"
      "BEGIN:VEVENT\r\nDTSTART;TZID=America/New_York:20250303T090000\r\n"
      "DTEND;TZID=America/New_York:20250303T100000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO\r\n"
      "EXDATE;TZID=America/New_York:20250310T090000\r\nDTSTAMP:20250301T120000Z\r\n"
      "UID:5f1c0e7b2a@web.example\r\nCREATED:20250201T100000Z\r\n" +
      description +
      "\r\nLAST-MODIFIED:20250301T110000Z\r\nSEQUENCE:0\r\nSTATUS:CONFIRMED\r\n"
      "SUMMARY:Weekly planning\r\nTRANSP:OPAQUE\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\n"
      "DESCRIPTION:This is an event reminder\r\nTRIGGER:-P0DT0H10M0S\r\nEND:VALARM\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\nDTSTART:20250304T150000Z\r\nDTEND:20250304T153000Z\r\n"
      "UID:8a2@web.example\r\nSUMMARY:Call with Sam\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
  // 09:00 in New York on 3 March is 14:00 UTC, as summer time hasn't begun, and so 15:00 in
  // Berlin. The 15:00Z call becomes 16:00. The weekly rule doesn't multiply the first event: the
  // series comes out as one.
  expectEvents(
      file, {{"Weekly planning", berlin(3, 3, 15), 60}, {"Call with Sam", berlin(3, 4, 16), 30}});
  const IcsParseResult result = parseIcs(*readIcsBytes(file));
  EXPECT_TRUE(result.events[0].description->contains(QString::fromUtf8("Caf\xC3\xA9 at 10:00")));
  // The alarm nested in the event has a DESCRIPTION of its own, which must not replace the
  // event's. Ending in part 5, the last piece the loop added, also shows that no folded line was
  // lost.
  EXPECT_TRUE(result.events[0].description->endsWith("part 5</p>"));
}

TEST_F(RealCalendarExports, ADesktopMailClientsExport) {
  const QByteArray file =
      "BEGIN:VCALENDAR\r\nPRODID:-//Desktop Mail//Mail 16.0 MIMEDIR//EN\r\nVERSION:2.0\r\n"
      "METHOD:PUBLISH\r\nX-MS-OLK-FORCEINSPECTOROPEN:TRUE\r\n"
      "BEGIN:VTIMEZONE\r\nTZID:Pacific Standard Time\r\nBEGIN:STANDARD\r\n"
      "DTSTART:16011104T020000\r\nRRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11\r\n"
      "TZOFFSETFROM:-0700\r\nTZOFFSETTO:-0800\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
      "BEGIN:VEVENT\r\nCLASS:PUBLIC\r\nCREATED:20250220T081500Z\r\n"
      "DTEND;TZID=\"Pacific Standard Time\":20250305T103000\r\n"
      "DTSTAMP:20250220T081500Z\r\nDTSTART;TZID=\"Pacific Standard Time\":20250305T093000\r\n"
      "PRIORITY:5\r\nSUMMARY;LANGUAGE=en-us:Design review\r\nTRANSP:OPAQUE\r\n"
      "UID:040000008200E00074C5B7101A82E00800000000\r\n"
      "X-MICROSOFT-CDO-BUSYSTATUS:BUSY\r\nX-MICROSOFT-CDO-IMPORTANCE:1\r\n"
      "X-MICROSOFT-DISALLOW-COUNTER:FALSE\r\nEND:VEVENT\r\n"
      "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20250307\r\nDTEND;VALUE=DATE:20250308\r\n"
      "SUMMARY:Team offsite\r\nUID:offsite-1\r\nX-MICROSOFT-CDO-ALLDAYEVENT:TRUE\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n";
  // The zone goes by a Windows name in quotes, not an IANA one: 09:30 at -0800 is 17:30 UTC, or
  // 18:30 in Berlin. The end also stands before the start in the file, so the order of properties
  // can't matter. The all-day event runs from local midnight to the midnight its DTEND names, 24
  // hours, so the end date isn't counted as a further day.
  expectEvents(file, {{"Design review", berlin(3, 5, 18, 30), 60},
                      {"Team offsite", berlin(3, 7, 0), 24 * 60}});
}

TEST_F(RealCalendarExports, ACalendarAppsExportWithQuotedParameters) {
  const QByteArray file =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Calendar App//Calendar 14.0//EN\r\n"
      "BEGIN:VEVENT\r\nUID:3C1A-22\r\nDTSTART;TZID=Europe/Berlin:20250306T140000\r\n"
      "DTEND;TZID=Europe/Berlin:20250306T143000\r\nSUMMARY:Dentist\r\n"
      "LOCATION;ALTREP=\"geo:52.52,13.40\":Main St. 1\r\n"
      "X-APPLE-STRUCTURED-LOCATION;VALUE=URI;X-ADDRESS=\"Main St. 1\\nBerlin\";X-TITLE=\"Main "
      "St. 1\":geo:52.520000,13.400000\r\n"
      "ATTENDEE;CN=\"Doe, Jane\";PARTSTAT=ACCEPTED:mailto:jane@example.com\r\n"
      "END:VEVENT\r\nEND:VCALENDAR\r\n";
  expectEvents(file, {{"Dentist", berlin(3, 6, 14), 30}});
  // The quoted ALTREP holds a colon and a comma. The value starts at the first colon outside
  // quotes; splitting at the very first one would leave part of the geo address in the location.
  EXPECT_EQ(parseIcs(*readIcsBytes(file)).events[0].location, "Main St. 1");
}

TEST_F(RealCalendarExports, ACalDavClientsExport) {
  // The lines end in a bare LF here, without the CR of the other files.
  const QByteArray file =
      "BEGIN:VCALENDAR\nPRODID:-//Sync Client//NONSGML 1.0//EN\nVERSION:2.0\n"
      "BEGIN:VEVENT\nCREATED:20250210T090000Z\nLAST-MODIFIED:20250212T090000Z\n"
      "DTSTAMP:20250212T090000Z\nUID:b7e0f9d6-8a41-4c2e-9d0e-1f2a3b4c5d6e\n"
      "SUMMARY:Standup\nDTSTART;TZID=Europe/Berlin:20250310T091500\n"
      "DURATION:PT15M\nX-MOZ-GENERATION:3\nX-SYNC-ETAG:\"abc:123\"\nEND:VEVENT\n"
      "END:VCALENDAR\n";
  // There is no DTEND: the end is the start plus PT15M, so 09:15 to 09:30.
  expectEvents(file, {{"Standup", berlin(3, 10, 9, 15), 15}});
}

}  // namespace
}  // namespace nolvex::testing
