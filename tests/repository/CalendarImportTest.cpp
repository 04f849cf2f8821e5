#include <gtest/gtest.h>

#include "RepositoryFixture.h"
#include "models/calendar/IcsParser.h"
#include "models/export/IcsExport.h"

namespace nolvex::testing {
namespace {

class CalendarImportTest : public RepositoryFixture {
 protected:
  static QString calendar(int events) {
    QString text = QStringLiteral("BEGIN:VCALENDAR\r\n");
    for (int i = 0; i < events; ++i) {
      text += QStringLiteral(
                  "BEGIN:VEVENT\r\nUID:e%1\r\nSUMMARY:Event %1\r\nDTSTART:20250610T%2\r\n"
                  "END:VEVENT\r\n")
                  .arg(i)
                  .arg(QStringLiteral("%1").arg(8 + i % 10, 2, 10, QLatin1Char('0')) +
                       QStringLiteral("0000"));
    }
    return text + QStringLiteral("END:VCALENDAR\r\n");
  }
  int liveOf(const QString& source) {
    return static_cast<int>(repo().imports().blocksFromSource(source).valueOr({}).size());
  }
};

TEST_F(CalendarImportTest, ForgettingIsOneStepThatUndoesAsOne) {
  ASSERT_TRUE(repo().tasks().createUnscheduled("mine"));
  ASSERT_TRUE(repo().imports().importIcs(calendar(300), "Work.ics"));
  const int stepsBefore = undo().undoCount();

  const auto forgotten = repo().imports().forgetSource("Work.ics");
  ASSERT_TRUE(forgotten);
  EXPECT_EQ(*forgotten, 300);
  EXPECT_EQ(liveOf("Work.ics"), 0);
  EXPECT_EQ(undo().undoCount(), stepsBefore + 1);
  EXPECT_EQ(undo().state().undoLabel, "Forget Work.ics");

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
  EXPECT_EQ(repo().imports().importIcs(text, "Copy.ics")->describe(), "3 added");
}

TEST_F(CalendarImportTest, ThePlannersOwnCalendarExportComesBackUnchanged) {
  ASSERT_TRUE(repo().tasks().createBlock(at(9), at(10), {.title = "Plan"}));
  ASSERT_TRUE(repo().tasks().createBlock(at(11), at(12), {.title = "Review"}));
  const QString exported = buildIcs(db().getAllBlocks().valueOr({}), at(12));
  const int steps = undo().undoCount();
  const auto summary = repo().imports().importIcs(*readIcsBytes(exported.toUtf8()), "Nolvex.ics");
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->describe(), "2 unchanged");
  EXPECT_EQ(undo().undoCount(), steps);
}

}  // namespace
}  // namespace nolvex::testing
