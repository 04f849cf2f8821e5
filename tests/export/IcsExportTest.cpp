/*
 * Checks the iCalendar text made from task rows, from the bare calendar up to folded and escaped
 * lines. Most tests build rows, pass them to buildIcs with one fixed export moment, cut the result
 * into content lines and compare those that begin with a given property name. One test also feeds
 * the text back through the importer, and the folding and date helpers are called directly for
 * their edge lengths and forms. Because the moment is fixed, whole lines can be compared exactly,
 * stamps included.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ExportTaskRows.h"
#include "models/calendar/IcsParser.h"
#include "models/export/IcsExport.h"
#include "support/ScopedTimeZone.h"
#include "utils/export/IcsText.h"

namespace nolvex {
namespace {

using testing::exportTask;
using testing::localAt;

const QString kEmptyCalendar = QStringLiteral(
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Nolvex//Timeline Export//EN\r\n"
    "CALSCALE:GREGORIAN\r\nEND:VCALENDAR\r\n");

// Given in UTC, so the stamp is 20250303T141530Z whatever zone a test sets.
QDateTime exportMoment() {
  return QDateTime(QDate(2025, 3, 3), QTime(14, 15, 30), Qt::UTC);
}

// Splitting a text that ends with CR LF leaves one empty piece at the end; it is taken off here,
// so callers see content lines only.
QStringList contentLines(const QString& ics) {
  QStringList lines = ics.split(QStringLiteral("\r\n"));
  EXPECT_EQ(lines.takeLast(), QString()) << "the text ends with CR LF";
  return lines;
}

// Matches by prefix, so "DTSTART" also finds a line with parameters, such as one naming a time
// zone, and an exact comparison then fails on it. Of a folded line only the first piece is found,
// since the others begin with a space.
QStringList linesStartingWith(const QString& ics, const QString& name) {
  QStringList found;
  for (const QString& line : contentLines(ics)) {
    if (line.startsWith(name)) found.append(line);
  }
  return found;
}

TEST(IcsExportTest, NoScheduledTaskGivesTheBareCalendar) {
  EXPECT_EQ(buildIcs({}, exportMoment()), kEmptyCalendar);
  TaskBlock tray = exportTask("a", "In the tray", localAt(3, 3, 9, 0));
  tray.unscheduled = true;
  TaskBlock other = exportTask("b", "Also unscheduled", localAt(3, 4, 9, 0));
  other.unscheduled = true;
  EXPECT_EQ(buildIcs({tray, other}, exportMoment()), kEmptyCalendar);
}

TEST(IcsExportTest, TaskTimesAreFloatingWallClockTimesInEveryZone) {
  for (const char* zone : {"Europe/Berlin", "Asia/Kolkata", "America/New_York"}) {
    // The zone must be set before localAt makes the times and stay set while buildIcs reads them.
    // Start and end must read the same in all three zones, while the stamp stays in UTC.
    testing::ScopedTimeZone inZone(zone);
    const TaskBlock task = exportTask("t1", "Plan", localAt(3, 3, 9, 0), 90);
    const QString ics = buildIcs({task}, exportMoment());
    EXPECT_EQ(linesStartingWith(ics, "DTSTART"), QStringList{"DTSTART:20250303T090000"}) << zone;
    EXPECT_EQ(linesStartingWith(ics, "DTEND"), QStringList{"DTEND:20250303T103000"}) << zone;
    EXPECT_EQ(linesStartingWith(ics, "DTSTAMP"), QStringList{"DTSTAMP:20250303T141530Z"}) << zone;
  }
}

TEST(IcsExportTest, EventsAreWrittenByStartWithOneStampAndTheirOwnUids) {
  TaskBlock late = exportTask("late", "Late", localAt(3, 3, 15, 0));
  TaskBlock early = exportTask("early", "Early", localAt(3, 3, 8, 0));
  // A later piece of a split task is a row of its own and so an event of its own.
  TaskBlock piece = exportTask("piece", "Early", localAt(3, 3, 11, 0));
  // The piece shares its root with "early", so a UID taken from the root would appear twice; the
  // UID has to come from the row's own id.
  piece.rootTaskId = QStringLiteral("early");
  const std::vector<TaskBlock> rows{late, early, piece};
  const QString ics = buildIcs(rows, exportMoment());

  EXPECT_EQ(rows[0].id, "late") << "the caller's list is not reordered";
  EXPECT_EQ(linesStartingWith(ics, "UID:"),
            (QStringList{"UID:early@tarpin", "UID:piece@tarpin", "UID:late@tarpin"}));
  const QStringList stamps = linesStartingWith(ics, "DTSTAMP:");
  ASSERT_EQ(stamps.size(), 3);
  const QRegularExpression utcForm(QStringLiteral("^\\d{8}T\\d{6}Z$"));
  for (const QString& stamp : stamps) {
    EXPECT_TRUE(utcForm.match(stamp.mid(8)).hasMatch()) << stamp.toStdString();
    EXPECT_EQ(stamp, stamps.first());
  }
  // The first four lines are the calendar's header, so index 4 is the first BEGIN:VEVENT, and
  // seven lines make up one event without a description. It is the 8:00 task, although that row
  // was given second.
  EXPECT_EQ(contentLines(ics).mid(4, 7),
            (QStringList{"BEGIN:VEVENT", "UID:early@tarpin", "DTSTAMP:20250303T141530Z",
                         "DTSTART:20250303T080000", "DTEND:20250303T090000", "SUMMARY:Early",
                         "END:VEVENT"}));
}

TEST(IcsExportTest, TitlesAndDescriptionsAreEscaped) {
  struct Case {
    QString title;
    QString description;
    QString summary;
    QStringList descriptionLines;
  };
  // The strings are C++ literals, so the second title is a,b;c\d and its summary a\,b\;c\\d. LF,
  // CR LF and a lone CR each become one backslash and n. Outer blanks are trimmed first: a blank
  // title turns into Untitled, a blank description gives no line, and a colon stays as it is.
  const Case cases[] = {
      {"   ", "", "SUMMARY:Untitled", {}},
      {"a,b;c\\d", "", "SUMMARY:a\\,b\\;c\\\\d", {}},
      {"t", "x\ny", "SUMMARY:t", {"DESCRIPTION:x\\ny"}},
      {"t", "x\r\ny", "SUMMARY:t", {"DESCRIPTION:x\\ny"}},
      {"t", "x\ry", "SUMMARY:t", {"DESCRIPTION:x\\ny"}},
      {"t", "  ", "SUMMARY:t", {}},
      {"  Time: 9:30  ", " \n keep \n ", "SUMMARY:Time: 9:30", {"DESCRIPTION:keep"}},
  };
  for (const Case& c : cases) {
    TaskBlock task = exportTask("e", c.title, localAt(3, 3, 9, 0));
    task.description = c.description;
    const QString ics = buildIcs({task}, exportMoment());
    EXPECT_EQ(linesStartingWith(ics, "SUMMARY"), QStringList{c.summary}) << c.title.toStdString();
    EXPECT_EQ(linesStartingWith(ics, "DESCRIPTION"), c.descriptionLines)
        << c.description.toStdString();
  }
}

// A carriage return in a title once ended the content line: other readers, and our own importer,
// then read the rest as lines of their own, so a title could add whole events.
TEST(IcsExportTest, ACarriageReturnInATitleCannotInjectAnEvent) {
  const QString crafted = QStringLiteral("Lunch\rEND:VEVENT\rBEGIN:VEVENT\rUID:evil\rSUMMARY:Pwned");
  TaskBlock task = exportTask("lunch", crafted, localAt(3, 3, 12, 0));
  task.description = QStringLiteral("one\r\ntwo\rthree");
  const QString ics = buildIcs({task}, exportMoment());

  // Equal counts mean that each CR is part of a CR LF pair, so no bare one is left to end a line
  // early.
  EXPECT_EQ(ics.count(QLatin1Char('\r')), ics.count(QStringLiteral("\r\n")));
  EXPECT_EQ(linesStartingWith(ics, "BEGIN:VEVENT").size(), 1);
  const IcsParseResult read = parseIcs(ics);
  ASSERT_EQ(read.events.size(), 1);
  // The breaks come back as LF, because the export writes each kind of break in the same escaped
  // form.
  EXPECT_EQ(read.events[0].title, QString(crafted).replace(u'\r', u'\n'));
  EXPECT_EQ(read.events[0].description, QStringLiteral("one\ntwo\nthree"));
}

TEST(IcsExportTest, LongLinesAreFoldedAt75CodeUnits) {
  const auto uidLine = [](int length) {
    return QStringLiteral("UID:") + QString(length - 4, QLatin1Char('x'));
  };
  EXPECT_EQ(foldIcsLine(uidLine(75)), uidLine(75));
  EXPECT_EQ(foldIcsLine(uidLine(76)), uidLine(75) + QStringLiteral("\r\n x"));
  // The fold's leading space counts towards the 75: 150 units become 75, then a space with 74,
  // then a space with the last one.
  const QStringList pieces = foldIcsLine(uidLine(150)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(pieces.size(), 3);
  EXPECT_EQ(pieces[0].size(), 75);
  EXPECT_EQ(pieces[1], QLatin1Char(' ') + QString(74, QLatin1Char('x')));
  EXPECT_EQ(pieces[2], QStringLiteral(" x"));

  // A task id long enough to fold goes through the same folding in the file.
  const TaskBlock task = exportTask(QString(80, QLatin1Char('i')), "Folded", localAt(3, 3, 9, 0));
  // "UID:" and 71 letters fill the first 75 units, which leaves 9 of the 80 letters and the suffix
  // for the next piece.
  EXPECT_TRUE(buildIcs({task}, exportMoment())
                  .contains(QStringLiteral("UID:") + QString(71, QLatin1Char('i')) +
                            QStringLiteral("\r\n ") + QString(9, QLatin1Char('i')) +
                            QStringLiteral("@tarpin\r\n")));
}

TEST(IcsExportTest, AFoldNeverSplitsAnEmoji) {
  const QString emoji = QStringLiteral("\U0001F600");
  // The emoji takes code units 75 and 76: the first piece ends before it.
  const QString line = QStringLiteral("SUMMARY:") + QString(66, QLatin1Char('a')) + emoji +
                       QStringLiteral("tail");
  const QStringList pieces = foldIcsLine(line).split(QStringLiteral("\r\n"));
  ASSERT_EQ(pieces.size(), 2);
  EXPECT_EQ(pieces[0].size(), 74);
  EXPECT_EQ(pieces[1], QLatin1Char(' ') + emoji + QStringLiteral("tail"));
  // Joining the pieces drops the CR LF but keeps the fold's space at index 74; without it the line
  // must be the one put in.
  EXPECT_EQ(pieces.join(QString()).remove(74, 1), line);

  // Emoji all the way: every piece holds whole characters and at most 75 code units.
  const QString smiles = QStringLiteral("SUMMARY:") + emoji.repeated(100);
  // After the 8 units of "SUMMARY:" the pairs start at odd positions, so unit 75 is the first half
  // of an emoji and the first piece must end at 74. In later pieces the leading space shifts the
  // pairs, and 37 of them fill 75 units exactly.
  for (const QString& piece : foldIcsLine(smiles).split(QStringLiteral("\r\n"))) {
    EXPECT_LE(piece.size(), 75);
    EXPECT_FALSE(piece.back().isHighSurrogate());
    EXPECT_FALSE(piece.mid(piece.startsWith(u' ') ? 1 : 0, 1).front().isLowSurrogate());
  }
}

TEST(IcsExportTest, DateTimeFormsPadEveryField) {
  // The year 987 needs a leading zero to keep four digits, and the 678 milliseconds are dropped.
  const QDateTime early(QDate(987, 1, 2), QTime(3, 4, 5, 678));
  EXPECT_EQ(icsDateTime(early), "09870102T030405");
  // The second argument asks for the UTC form, which ends in Z.
  EXPECT_EQ(icsDateTime(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59), Qt::UTC), true),
            "20251231T235959Z");
}

}  // namespace
}  // namespace nolvex
