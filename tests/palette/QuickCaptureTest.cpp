/*
 * Drives the quick capture sheet from typed text to a stored task. The fixture puts text in the
 * field and raises its signals by hand, and the tests then read the chips, title line and footer
 * to see how the text was parsed. Submitting goes through the real repository, so the later tests
 * compare the stored block with the selection and the timeline centre. A round that leaves the
 * sheet up has to dismiss it before the next one is opened.
 */
#include "PaletteFixture.h"
#include "data/DatabaseProvider.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/palette/CaptureChip.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/QuickCapture.h"

namespace nolvex {
namespace {

class QuickCaptureTest : public testing::PaletteFixture {
 protected:
  // Sets the text and then emits changed itself, so the sheet parses exactly this text whatever
  // setText announces. The returned pointer is good only while the sheet is open.
  QuickCapture* openWith(const QString& text) {
    showQuickCapture(container(), &window());
    QuickCapture* capture = sheet<QuickCapture>();
    capture->field()->edit()->setText(text);
    emit capture->field()->changed(text);
    return capture;
  }
  static QDateTime tomorrowAt(int hour, int minute = 0) {
    return QDateTime(QDate(2025, 6, 11), QTime(hour, minute));
  }
};

TEST_F(QuickCaptureTest, EmptyOrBlankTextShowsTheHelpAndCannotCreate) {
  for (const QString& text : {QString(), QStringLiteral("   ")}) {
    QuickCapture* capture = openWith(text);
    EXPECT_TRUE(capture->showsHelp());
    EXPECT_EQ(capture->footer()->text(), "Give it a name to create it · Esc to cancel");
    // Submitting is tried although the footer already refuses, because Enter can still reach the
    // field. The sheet must stay up and the store must stay empty.
    emit capture->field()->submitted();
    EXPECT_NE(overlay(), nullptr);
    EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty());
    overlay()->dismiss();
  }
  EXPECT_TRUE(QuickCapture::kHelp.contains("\"friday 2pm\",\n\"in 30m\""));
}

// A chip is marked assumed when its value did not come from the text. "tomorrow 2pm" fills date
// and time but leaves no words for a title and no length, so the name is asked for and the
// duration falls back to an assumed 1h. With "for 90m" the same chip reads 1h 30m and is no longer
// assumed.
TEST_F(QuickCaptureTest, ChipsShowWhatWasReadAndWhatWasAssumed) {
  struct Case {
    const char* text;
    const char* title;
    const char* date;
    const char* time;
    const char* duration;
    bool dateAssumed, timeAssumed, durationAssumed;
    const char* footer;
  };
  const Case cases[] = {
      {"tomorrow 2pm", "Needs a name", "Jun 11", "14:00", "1h", false, false, true,
       "Give it a name to create it · Esc to cancel"},
      {"review notes tomorrow 2pm for 90m", "review notes", "Jun 11", "14:00", "1h 30m", false,
       false, false, "Enter to create · Esc to cancel"},
      {"  water plants ", "water plants", "Jun 10", "10:30", "1h", true, true, true,
       "Enter to create · Esc to cancel"},
  };
  for (const Case& c : cases) {
    QuickCapture* capture = openWith(c.text);
    EXPECT_FALSE(capture->showsHelp()) << c.text;
    EXPECT_EQ(capture->titleLine(), c.title) << c.text;
    EXPECT_EQ(capture->dateChip()->text(), c.date) << c.text;
    EXPECT_EQ(capture->timeChip()->text(), c.time) << c.text;
    EXPECT_EQ(capture->durationChip()->text(), c.duration) << c.text;
    EXPECT_EQ(capture->dateChip()->assumed(), c.dateAssumed) << c.text;
    EXPECT_EQ(capture->timeChip()->assumed(), c.timeAssumed) << c.text;
    EXPECT_EQ(capture->durationChip()->assumed(), c.durationAssumed) << c.text;
    EXPECT_EQ(capture->footer()->text(), c.footer) << c.text;
    overlay()->dismiss();
  }
}

TEST_F(QuickCaptureTest, EnterCreatesTheTaskSelectsItAndCentresTheTimeline) {
  // The June 1 task precedes the new one both by start and by creation, so all[1] below is the new
  // task under either order.
  createTask("Other", QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
  // Starting with a foreign id selected shows that creating replaces the selection instead of
  // adding to it.
  container().read(selectionProvider).selectMany({"someone-else"});
  QuickCapture* capture = openWith("review notes tomorrow 2pm for 90m");
  emit capture->field()->submitted();

  EXPECT_EQ(overlay(), nullptr);
  const TaskBlocks all = repo().tasks().getAllBlocks().value();
  ASSERT_EQ(all.size(), 2u);
  const TaskBlock& made = all[1];
  EXPECT_EQ(made.title, "review notes");
  EXPECT_EQ(made.start, tomorrowAt(14));
  EXPECT_EQ(made.end, tomorrowAt(15, 30));
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{made.id});
  const TimelineViewport& view = container().read(timelineViewportProvider).state();
  EXPECT_FALSE(view.autoFollow);
  // The centre is the middle of the task: 14:00 to 15:30 lasts 90 minutes, so 45 minutes after the
  // start is 14:45.
  EXPECT_EQ(toLocalDateTime(view.centerTime()), tomorrowAt(14, 45));
}

TEST_F(QuickCaptureTest, CentresOnTheTaskAsStoredWhenItWasMovedLater) {
  // A busy default lane and no other lane: the placement pushes the new task past the busy time.
  createTask("Busy", tomorrowAt(13), 120);
  QuickCapture* capture = openWith("call tomorrow 2pm for 30m");
  emit capture->field()->submitted();
  const TaskBlocks all = repo().tasks().getAllBlocks().value();
  ASSERT_EQ(all.size(), 2u);
  // The new task is found by title because its place in the list depends on where the placement
  // put it. The expected centre is likewise worked out from the stored start and end, not from the
  // typed 2pm.
  const TaskBlock& made = all[1].title == "call" ? all[1] : all[0];
  const TimelineViewport& view = container().read(timelineViewportProvider).state();
  EXPECT_EQ(toLocalDateTime(view.centerTime()),
            made.start.addSecs(made.start.secsTo(made.end) / 2));
}

TEST_F(QuickCaptureTest, AFailedStoreKeepsTheSheetAndSaysSo) {
  // Dropping the table before submitting makes the insert fail inside the database, so the error
  // takes the real path up to the footer. The typed text has to survive for another try, and
  // nothing may become selected.
  container().read(databaseProvider)->execute("DROP TABLE task_blocks").value();
  QuickCapture* capture = openWith("Lunch at 1pm");
  emit capture->field()->submitted();
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(capture->field()->text(), "Lunch at 1pm");
  EXPECT_TRUE(capture->footer()->showsProblem());
  EXPECT_EQ(capture->footer()->text(), "The task could not be saved.");
  EXPECT_FALSE(container().read(selectionProvider).state().hasSelection());
}

}  // namespace
}  // namespace nolvex
