/*
 * Sends generated and exported iCalendar text through the import store and checks three results
 * together: the stored blocks, the summary sentence and the number of undo steps. An event is
 * compared with what the same source name brought in before, so a repeat is told apart from an
 * addition. The tests read undoCount before an action and again after it, which is how they show
 * that an import that changes nothing records no step.
 */
#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/calendar/IcsParser.h"
#include "models/export/IcsExport.h"
#include "state/repository/TaskStore.h"

namespace nolvex::testing {
namespace {

class CalendarImportTest : public RepositoryFixture {
 protected:
  // The UID and summary carry the index, so events differ within one calendar but are identical
  // between calls. Hours run from 8 to 17 and then repeat: i = 0 gives 080000, i = 9 gives 170000
  // and i = 10 gives 080000 again, so many events share a start and only the UID sets them apart.
  static QString calendar(int events) {
    QString text = QStringLiteral("BEGIN:VCALENDAR\r\n");
    for (int i = 0; i < events; ++i) {
      // The first arg fills both %1 places with the index; the second then finds %2 as the lowest
      // marker left.
      text += QStringLiteral(
                  "BEGIN:VEVENT\r\nUID:e%1\r\nSUMMARY:Event %1\r\nDTSTART:20250610T%2\r\n"
                  "END:VEVENT\r\n")
                  .arg(i)
                  .arg(QStringLiteral("%1").arg(8 + i % 10, 2, 10, QLatin1Char('0')) +
                       QStringLiteral("0000"));
    }
    return text + QStringLiteral("END:VCALENDAR\r\n");
  }
  // A failed read becomes an empty list and so counts as 0.
  int liveOf(const QString& source) {
    return static_cast<int>(repo().imports().blocksFromSource(source).valueOr({}).size());
  }
};

TEST_F(CalendarImportTest, ForgettingIsOneStepThatUndoesAsOne) {
  // This task did not come from the file, so the 300 returned below also shows that forgetting
  // leaves other tasks out.
  ASSERT_TRUE(repo().tasks().createUnscheduled("mine"));
  ASSERT_TRUE(repo().imports().importIcs(calendar(300), "Work.ics"));
  const int stepsBefore = undo().undoCount();

  const auto forgotten = repo().imports().forgetSource("Work.ics");
  ASSERT_TRUE(forgotten);
  EXPECT_EQ(*forgotten, 300);
  EXPECT_EQ(liveOf("Work.ics"), 0);
  EXPECT_EQ(undo().undoCount(), stepsBefore + 1);
  EXPECT_EQ(undo().state().undoLabel, "Forget Work.ics");

  // With the forget step taken back, the import is again the newest step, so its label returns.
  ASSERT_TRUE(undo().undo());
  EXPECT_EQ(liveOf("Work.ics"), 300);
  EXPECT_EQ(undo().state().undoLabel, "Import Work.ics");
}

TEST_F(CalendarImportTest, ReimportingChangesNothingAndACopyAddsAgain) {
  const QString text = calendar(3);
  const auto first = repo().imports().importIcs(text, "Work.ics");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->describe(), "3 added");
  const int steps = undo().undoCount();
  const auto again = repo().imports().importIcs(text, "Work.ics");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->describe(), "3 unchanged");
  EXPECT_EQ(undo().undoCount(), steps);
  // The same UIDs under a second source name are new events, so matching depends on the source as
  // well.
  EXPECT_EQ(repo().imports().importIcs(text, "Copy.ics")->describe(), "3 added");
}

TEST_F(CalendarImportTest, ThePlannersOwnCalendarExportComesBackUnchanged) {
  ASSERT_TRUE(repo().tasks().createBlock(at(9), at(10), {.title = "Plan"}));
  ASSERT_TRUE(repo().tasks().createBlock(at(11), at(12), {.title = "Review"}));
  const QString exported = buildIcs(db().getAllBlocks().valueOr({}), at(12));
  const int steps = undo().undoCount();
  // This source name was not imported before, yet both events count as unchanged, so they are
  // matched by what the exported text carries.
  const auto summary = repo().imports().importIcs(*readIcsBytes(exported.toUtf8()), "Nolvex.ics");
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->describe(), "2 unchanged");
  EXPECT_EQ(undo().undoCount(), steps);
}

// Each repeating event arrives as its first occurrence only; the message says how many did, so
// that nothing is lost silently.
TEST_F(CalendarImportTest, TheMessageCountsRepeatingEventsThatCameInAsTheirFirstOccurrence) {
  // The repeat argument is a whole property line with its own line ending, or empty, so it can be
  // placed straight before END.
  const auto event = [](const char* uid, const char* repeat) {
    return QStringLiteral(
               "BEGIN:VEVENT\r\nUID:%1\r\nSUMMARY:%1\r\nDTSTART:20250610T090000\r\n%2"
               "END:VEVENT\r\n")
        .arg(QLatin1String(uid), QLatin1String(repeat));
  };
  const QString weekly = event("weekly", "RRULE:FREQ=WEEKLY;COUNT=10\r\n");
  const QString dated = event("dated", "RDATE:20250612T090000\r\n");
  const QString skipping = event("skipping", "RRULE:FREQ=DAILY\r\nEXDATE:20250611T090000\r\n");
  const QString once = event("once", "");
  struct Case {
    QString events;
    const char* source;
    const char* said;
  };
  const Case cases[] = {
      {once, "Plain.ics", "1 added"},
      {weekly, "Weekly.ics", "1 added; 1 repeating event came in as its first occurrence only"},
      {weekly + dated + skipping + once, "Mixed.ics",
       "4 added; 3 repeating events came in as their first occurrence only"},
  };
  for (const Case& c : cases) {
    const auto summary = repo().imports().importIcs(c.events, QLatin1String(c.source));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->describe(), c.said) << c.source;
  }
  // Brought in again unchanged, nothing comes in now.
  EXPECT_EQ(repo().imports().importIcs(weekly, "Weekly.ics")->describe(), "1 unchanged");
  // Moved in the calendar, it comes in again at its new first occurrence.
  QString moved = weekly;
  // The UID stays the same, so the event is updated, not added.
  moved.replace("DTSTART:20250610T090000", "DTSTART:20250617T090000");
  EXPECT_EQ(repo().imports().importIcs(moved, "Weekly.ics")->describe(),
            "1 updated; 1 repeating event came in as its first occurrence only");
}

}  // namespace
}  // namespace nolvex::testing
