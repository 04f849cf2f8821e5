/*
 * Checks the sheet that starts focus sessions, from its template rows and custom steppers to the
 * blocks it stores. Most tests open it over the fixture's window, click a row or steppers, then
 * read the tasks back in start order along with selection and viewport centre. A successful start
 * closes the sheet, and a failed one keeps it open with a message. Start times depend on the
 * fixture's clock, so tests that compare them set it before opening the sheet. The bar's geometry
 * is tested separately on plain values.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "PaletteFixture.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "models/palette/FocusSessionSegments.h"
#include "models/palette/FocusTemplate.h"
#include "models/timeline/Instant.h"
#include "screens/HomeScreen.h"
#include "screens/TarpinApp.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "state/timeline/TimelineViewportNotifier.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/FocusCustomRow.h"
#include "widgets/palette/FocusSessionBar.h"
#include "widgets/palette/FocusStepper.h"
#include "widgets/palette/FocusTemplatePicker.h"
#include "widgets/palette/FocusTemplateRow.h"
#include "widgets/palette/PaletteField.h"
#include "widgets/palette/PaletteFooter.h"
#include "widgets/palette/PaletteOpeners.h"

namespace nolvex {
namespace {

using std::chrono::minutes;
using testing::drainEvents;

class FocusTemplatePickerTest : public testing::PaletteFixture {
 protected:
  // Gives null if the picker did not open, so callers assert on the result before using it.
  FocusTemplatePicker* open() {
    showFocusTemplates(container(), &window());
    drainEvents();
    return sheet<FocusTemplatePicker>();
  }
  // Matches the template's full name and gives null when there is none.
  FocusTemplateRow* row(FocusTemplatePicker* picker, const QString& name) {
    for (FocusTemplateRow* candidate : picker->templateRows()) {
      if (candidate->shape().name == name) return candidate;
    }
    return nullptr;
  }
  // Clicks the stepper's control in the direction until it stops acting or `times` clicks.
  static QList<int> walk(FocusStepper* stepper, int direction, int times) {
    QList<int> seen;
    QAbstractButton* control = direction < 0 ? stepper->minusButton() : stepper->plusButton();
    // The button is checked before each click, so the list holds only values reached by clicks
    // that acted, and it is shorter than asked when the range ends first. Reading the value
    // straight after the click relies on the stepper updating at once.
    for (int i = 0; i < times && control->isEnabled(); ++i) {
      control->click();
      seen.append(stepper->value());
    }
    return seen;
  }
  TaskBlocks storedByStart() {
    TaskBlocks all = repo().tasks().getAllBlocks().value();
    // The order of the stored blocks is not relied on. Sorting by start makes the first and last
    // entries the ends of a session.
    std::sort(all.begin(), all.end(),
              [](const TaskBlock& a, const TaskBlock& b) { return a.start < b.start; });
    return all;
  }
  QDateTime centre() {
    return toLocalDateTime(container().read(timelineViewportProvider).state().centerTime());
  }
};

TEST_F(FocusTemplatePickerTest, ShowsTheGroupsTheSevenTemplatesAndAFocusedTitleField) {
  FocusTemplatePicker* picker = open();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->groupLabels(),
            (QStringList{"HOW LONG HAVE YOU GOT?", "OR PICK A RHYTHM", "YOUR OWN"}));
  EXPECT_EQ(picker->window()->focusWidget(), picker->titleField()->edit());
  EXPECT_EQ(picker->titleField()->edit()->placeholderText(),
            "What are you working on? (optional)");
  EXPECT_EQ(picker->footer()->text(),
            "Sprints and breaks land as normal blocks — drag, split or delete them like anything "
            "else");

  // A total counts every round but only the breaks between rounds. Pomodoro is 4 × 25 + 3 × 5 =
  // 115 minutes, or 1h 55m; 52 / 17 is 3 × 52 + 2 × 17 = 190 minutes, or 3h 10m. Changing a
  // built-in template means changing its row here, in the same position.
  const struct {
    const char* name;
    const char* total;
    const char* caption;
  } rows[] = {
      {"15 minutes", "15m", "One short push · 15m straight through"},
      {"45 minutes", "45m", "A single sitting · 45m straight through"},
      {"3 hours", "3h", "A morning, in three passes · 50m work · 15m break · 3 rounds"},
      {"6 hours", "6h", "A full working day · 1h work · 15m break · 5 rounds"},
      {"Pomodoro", "1h 55m", "The classic 25/5, four rounds · 25m work · 5m break · 4 rounds"},
      {"52 / 17", "3h 10m", "Longer runs, real breaks · 52m work · 17m break · 3 rounds"},
      {"90 / 20", "3h 20m", "Two deep blocks, for heavy work · 1h 30m work · 20m break · 2 rounds"},
  };
  ASSERT_EQ(picker->templateRows().size(), 7);
  for (int i = 0; i < 7; ++i) {
    const FocusTemplateRow* shown = picker->templateRows()[i];
    EXPECT_EQ(shown->shape().name, rows[i].name);
    EXPECT_EQ(shown->totalText(), rows[i].total) << rows[i].name;
    EXPECT_EQ(shown->caption(), rows[i].caption);
    EXPECT_EQ(shown->bar()->shape(), shown->shape());
    EXPECT_EQ(shown->bar()->size(), QSize(108, 6));
  }
  // Enter in the title field starts nothing.
  picker->titleField()->edit()->setText("Essay");
  // Return must neither close the sheet nor store a block, even with a title typed in.
  press(Qt::Key_Return);
  drainEvents();
  EXPECT_EQ(overlay()->findChild<FocusTemplatePicker*>(), picker);
  EXPECT_TRUE(repo().tasks().getAllBlocks().value().empty());
}

TEST(FocusSessionSegments, WorkAndBreaksTakeTheirShareOfTheBar) {
  const QList<FocusTemplate>& builtIn = builtInFocusTemplates();
  const FocusTemplate& quick = builtIn[0];
  // Templates are picked by position, so the id check below catches a reordering of the built-in
  // list before the widths are compared.
  const FocusTemplate& ultradian = builtIn[6];
  ASSERT_EQ(ultradian.id, "ultradian");

  // With a single round there is no break, and the one segment fills the whole width.
  const QList<FocusSessionSegment> single = focusSessionSegments(quick, 108, 1.5);
  ASSERT_EQ(single.size(), 1);
  EXPECT_EQ(single[0], (FocusSessionSegment{false, 15, 0, 108}));

  // 90 + 20 + 90 minutes over 200 units: slots of 90, 20 and 90, the break inset by 1.5.
  const QList<FocusSessionSegment> deep = focusSessionSegments(ultradian, 200, 1.5);
  ASSERT_EQ(deep.size(), 3);
  EXPECT_EQ(deep[0], (FocusSessionSegment{false, 90, 0, 90}));
  // The break's slot runs from 90 to 110. Taking 1.5 off both sides leaves a start of 91.5 and a
  // width of 20 − 3 = 17, while the next work segment still begins at 110.
  EXPECT_EQ(deep[1], (FocusSessionSegment{true, 20, 91.5, 17}));
  EXPECT_EQ(deep[2], (FocusSessionSegment{false, 90, 110, 90}));

  // Rounds without breaks stand side by side; a break too thin for its room vanishes.
  const QList<FocusSessionSegment> noBreaks =
      focusSessionSegments(customFocusTemplate(minutes(25), minutes(0), 4), 100, 1.5);
  // Breaks of zero minutes are left out altogether, so four rounds give four segments rather than
  // seven.
  ASSERT_EQ(noBreaks.size(), 4);
  for (const FocusSessionSegment& segment : noBreaks) EXPECT_FALSE(segment.isBreak);
  const QList<FocusSessionSegment> thin =
      focusSessionSegments(customFocusTemplate(minutes(180), minutes(1), 2), 108, 1.5);
  // The minute of break gets 108 / 361, about 0.3 units, less than the 3 units the two insets
  // take. Its width must stop at zero instead of going negative, the segment stays in the list,
  // and the last work segment still ends at 108.
  ASSERT_EQ(thin.size(), 3);
  EXPECT_GE(thin[1].width, 0);
  EXPECT_NEAR(thin[2].x + thin[2].width, 108, 1e-9);
}

TEST_F(FocusTemplatePickerTest, SteppersMoveByTheirStepWithinTheirRange) {
  FocusTemplatePicker* picker = open();
  ASSERT_TRUE(picker);
  FocusCustomRow* custom = picker->customRow();
  EXPECT_EQ(custom->workStepper()->shownValue(), "25m");
  EXPECT_EQ(custom->breakStepper()->shownValue(), "5m");
  EXPECT_EQ(custom->roundsStepper()->shownValue(), "4");

  FocusStepper* work = custom->workStepper();
  // Work moves by five minutes and is clamped at the ends: the step down from 5 would reach 0 and
  // stops at 1. Going up adds five to that, giving 6 and 11 instead of returning to multiples of
  // five.
  EXPECT_EQ(walk(work, -1, 10), (QList<int>{20, 15, 10, 5, 1}));
  EXPECT_FALSE(work->minusButton()->isEnabled());
  EXPECT_EQ(walk(work, +1, 2), (QList<int>{6, 11}));
  walk(work, +1, 100);
  // From 11, steps of five lead to 176, and the next is cut from 181 to 180. That takes 34 clicks,
  // so the limit of 100 is never what ends the walk.
  EXPECT_EQ(work->value(), 180);
  EXPECT_FALSE(work->plusButton()->isEnabled());
  EXPECT_TRUE(work->minusButton()->isEnabled());

  // The entries run in order on the same steppers, so each upward walk starts from the lower end
  // just reached and crosses the whole range.
  const struct {
    FocusStepper* stepper;
    int direction;
    int last;
  } ends[] = {
      {custom->breakStepper(), -1, 0},
      {custom->breakStepper(), +1, 60},
      {custom->roundsStepper(), -1, 1},
      {custom->roundsStepper(), +1, 12},
  };
  for (const auto& end : ends) {
    walk(end.stepper, end.direction, 100);
    EXPECT_EQ(end.stepper->value(), end.last);
    const QAbstractButton* stuck =
        end.direction < 0 ? end.stepper->minusButton() : end.stepper->plusButton();
    EXPECT_FALSE(stuck->isEnabled()) << end.last;
  }
}

TEST_F(FocusTemplatePickerTest, TheCustomRowTotalsAndWritesItsRhythm) {
  FocusTemplatePicker* picker = open();
  ASSERT_TRUE(picker);
  FocusCustomRow* custom = picker->customRow();
  EXPECT_EQ(custom->totalLine(), "Total 1h 55m");
  // Five clicks take the break from 5 to 0, leaving 4 × 25 = 100 minutes. Without breaks the
  // rhythm reads as one straight stretch, although there are still four rounds.
  walk(custom->breakStepper(), -1, 5);
  EXPECT_EQ(custom->totalLine(), "Total 1h 40m");
  EXPECT_EQ(custom->shape().rhythm(), "25m straight through");
  // Thirteen steps of five lift work from 25 to 90. With a break of 10 and two rounds the total is
  // 90 + 10 + 90 = 190 minutes.
  walk(custom->workStepper(), +1, 13);
  EXPECT_EQ(custom->workStepper()->value(), 90);
  walk(custom->breakStepper(), +1, 10);
  walk(custom->roundsStepper(), -1, 2);
  EXPECT_EQ(custom->shape().rhythm(), "1h 30m work · 10m break · 2 rounds");
  EXPECT_EQ(custom->totalLine(), "Total 3h 10m");
  // Only one of the five clicks acts, as one round is the minimum. The break is still set to 10
  // but falls between no rounds, so the total is the 90 minutes of work.
  walk(custom->roundsStepper(), -1, 5);
  EXPECT_EQ(custom->totalLine(), "Total 1h 30m");
}

TEST_F(FocusTemplatePickerTest, StartingLaysTheSessionFromTheNextMinuteSelectsAndCentres) {
  // The seconds matter: 10:41:30 has to move up to 10:42 instead of being cut back to 10:41.
  clock().set(QDateTime(QDate(2025, 6, 12), QTime(10, 41, 30)));
  FocusTemplatePicker* picker = open();
  ASSERT_TRUE(picker);
  picker->titleField()->edit()->setText("  Essay ");
  row(picker, "Pomodoro")->click();
  drainEvents();
  EXPECT_EQ(overlay(), nullptr);

  const TaskBlocks made = storedByStart();
  QStringList titles;
  for (const TaskBlock& task : made) titles.append(task.title);
  // The typed title is trimmed and numbered per round, while breaks have a fixed name and no
  // number.
  EXPECT_EQ(titles, (QStringList{"Essay · 1/4", "Break", "Essay · 2/4", "Break", "Essay · 3/4",
                                 "Break", "Essay · 4/4"}));
  const QDateTime start(QDate(2025, 6, 12), QTime(10, 42));
  EXPECT_EQ(made.front().start, start);
  EXPECT_EQ(made.back().end, start.addSecs(115 * 60));
  // Only the first block is selected, but the view centres on the whole session: half of 115
  // minutes is 57 minutes 30 seconds, so 11:39:30.
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{made.front().id});
  EXPECT_EQ(centre(), start.addSecs(115 * 60 / 2));
  EXPECT_EQ(container().read(undoManagerProvider).state().undoLabel, "Start Pomodoro session");
}

TEST_F(FocusTemplatePickerTest, AnEmptyTitleUsesTheTemplateNameAndTheCustomRowStartsItsOwn) {
  const struct {
    const char* template_;
    QStringList titles;
  } cases[] = {
      {"15 minutes", {"15 minutes"}},
      {"custom", {"Custom · 1/2", "Custom · 2/2"}},
  };
  for (const auto& c : cases) {
    clock().set(QDateTime(QDate(2025, 6, 12), QTime(9, 0)));
    // Both cases share one database, so the blocks of the previous case are cleared before the
    // stored titles are compared.
    ASSERT_TRUE(container().read(databaseProvider)->execute("DELETE FROM task_blocks"));
    FocusTemplatePicker* picker = open();
    ASSERT_TRUE(picker);
    if (QString(c.template_) == "custom") {
      walk(picker->customRow()->breakStepper(), -1, 5);
      walk(picker->customRow()->roundsStepper(), -1, 2);
      picker->customRow()->startButton()->click();
    } else {
      row(picker, c.template_)->click();
    }
    drainEvents();
    EXPECT_EQ(overlay(), nullptr) << c.template_;
    QStringList titles;
    for (const TaskBlock& task : storedByStart()) titles.append(task.title);
    EXPECT_EQ(titles, c.titles) << c.template_;
    // A clock exactly on the minute still moves on: 9:00 gives a start of 9:01.
    EXPECT_EQ(storedByStart().front().start, QDateTime(QDate(2025, 6, 12), QTime(9, 1)));
  }
}

TEST_F(FocusTemplatePickerTest, ASessionPushedPastBusyTimeIsCentredWhereItLanded) {
  clock().set(QDateTime(QDate(2025, 6, 12), QTime(10, 41, 30)));
  // Busy lasts from 10:30 to 11:00 and covers the 10:42 at which the session would otherwise
  // begin.
  createTask("Busy", QDateTime(QDate(2025, 6, 12), QTime(10, 30)), 30);
  FocusTemplatePicker* picker = open();
  ASSERT_TRUE(picker);
  row(picker, "45 minutes")->click();
  drainEvents();
  const TaskBlocks made = storedByStart();
  ASSERT_EQ(made.size(), 2u);
  const TaskBlock& session = made.back();
  EXPECT_EQ(session.title, "45 minutes");
  EXPECT_GE(session.start, QDateTime(QDate(2025, 6, 12), QTime(11, 0)));
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{session.id});
  // Computed from the stored start, so a view centred on the requested time would fail here. Half
  // of 45 minutes is 22 minutes 30 seconds.
  EXPECT_EQ(centre(), session.start.addSecs(45 * 60 / 2));
}

TEST_F(FocusTemplatePickerTest, AFailedStartKeepsTheSheetOpenAndSaysSo) {
  // Without its table the store cannot write the session, while the picker must still open.
  ASSERT_TRUE(container().read(databaseProvider)->execute("DROP TABLE task_blocks"));
  FocusTemplatePicker* picker = open();
  ASSERT_TRUE(picker);
  ::testing::internal::CaptureStderr();
  // Standard error is captured around the click alone, so the text checked below comes from the
  // failed start.
  row(picker, "Pomodoro")->click();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  drainEvents();
  EXPECT_EQ(sheet<FocusTemplatePicker>(), picker);
  EXPECT_TRUE(picker->footer()->showsProblem());
  EXPECT_EQ(picker->footer()->text(), "The focus session could not be started.");
  EXPECT_NE(printed.find("Nolvex: could not start the focus session — "), std::string::npos)
      << printed;
  EXPECT_TRUE(container().read(selectionProvider).state().ids().isEmpty());
}

TEST_F(FocusTemplatePickerTest, ThePaletteCommandOpensThePicker) {
  showCommandPalette(container(), &window());
  drainEvents();
  // The query has to be set first, because running acts on whichever command is highlighted at
  // that moment.
  sheet<CommandPalette>()->queryChanged("Start a focus session");
  sheet<CommandPalette>()->runHighlighted();
  drainEvents();
  EXPECT_TRUE(sheet<FocusTemplatePicker>());
}

TEST_F(FocusTemplatePickerTest, CtrlFInTheAppOpensThePicker) {
  TarpinApp app(container());
  app.resize(1200, 800);
  app.show();
  drainEvents();
  auto* home = app.findChild<HomeScreen*>();
  ASSERT_TRUE(home);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
  // Sent straight to the home screen, so the result does not depend on which widget has the focus.
  // The picker is then looked for under the app, which is a window of its own beside the
  // fixture's.
  QApplication::sendEvent(home, &press);
  drainEvents();
  EXPECT_TRUE(app.findChild<FocusTemplatePicker*>());
}

}  // namespace
}  // namespace nolvex
