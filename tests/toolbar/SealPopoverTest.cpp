/*
 * Tests the seal button of the task row and the popover behind it, working on the container's own
 * task repository and a clock the test moves. A test stores a task, shows its row with showRow,
 * opens the popover with openSeal, taps a code on the pad and confirms; the outcome is read from
 * the popover's texts and from the stored block. showRow has to come first, because sealButton and
 * openSeal go through the row it makes. Codes are worked out asynchronously, so a confirm is
 * followed by a wait, and the event loop is drained before checking that the popover is gone.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "core/cells/Container.h"
#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "state/repository/TaskCompletionStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/SealWaits.h"
#include "widgets/common/BusySpinner.h"
#include "widgets/common/EmojiCodePad.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/inspector/InspectorPanel.h"
#include "widgets/toolbar/BlockActions.h"
#include "widgets/toolbar/SealPopover.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// Empties the pad first, so a call states the whole sequence instead of adding to what the last
// attempt left: {0, 1} followed by {0, 1, 2} gives three emoji, not five.
void enterKeys(EmojiCodePad& pad, std::initializer_list<int> keys) {
  while (!pad.sequence().isEmpty()) pad.removeLast();
  for (int key : keys) pad.tapKey(key);
}

// Builds the code from the same key indices that enterKeys taps. A seal stored directly with
// codeOfKeys({0, 1, 2}) is therefore opened by tapping 0, 1, 2 on the pad.
QString codeOfKeys(std::initializer_list<int> keys) {
  QString code;
  for (int key : keys) code += EmojiCodePad::keys()[key];
  return code;
}

// The window and the row inside it are members of the derived class, so they are destroyed before
// the AppFixture base they were built from.
class SealPopoverTest : public testing::AppFixture {
 protected:
  SealPopoverTest() { window_.resize(1400, 700); }

  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // Reads the block from the database on each call, so a check sees what was written and not what
  // a widget remembers. The id must exist, since the result is dereferenced at once.
  TaskBlock stored(const QString& id) {
    return *container().read(databaseProvider)->getBlock(id).value();
  }
  std::optional<QString> undoLabel() {
    return container().read(undoManagerProvider).state().undoLabel;
  }
  // A task that ended an hour ago; completed now when asked.
  QString addTask(bool completed) {
    // Both times count back from the test clock: start 7200 s ago and end 3600 s ago, a one-hour
    // block that lies wholly in the past.
    const QString id = repo()
                           .tasks()
                           .createBlock(clock().now().addSecs(-7200), clock().now().addSecs(-3600),
                                        {.title = QStringLiteral("Diary")})
                           .value()
                           .id;
    if (completed) {
      // Completing through the repository also leaves the completion in the task's history, which
      // the seal's delay is counted from; setting the state alone would not start it.
      EXPECT_TRUE(repo().completion().complete(id));
    }
    return id;
  }
  // Selects the task before building the row, so the row starts out with it. An earlier row stays
  // in the window until the test deletes it.
  BlockActions& showRow(const QString& id) {
    container().read(selectionProvider).selectOnly(id);
    row_ = new BlockActions(container(), &window_);
    window_.show();
    drainEvents();
    return *row_;
  }
  // Looks the control up anew each time and gives null when the row offers no seal, which the
  // tests use as the sign that the button is absent.
  SealButton* sealButton() {
    return qobject_cast<SealButton*>(row_->controlWidget(TaskAction::seal));
  }
  // Needs a row that has the seal button. The events are drained after the click so that the
  // popover is in place before it is fetched.
  SealPopover* openSeal() {
    sealButton()->button()->click();
    drainEvents();
    return sealButton()->popover();
  }

  QWidget window_;
  // Owned by window_ as its child; this only remembers the latest row.
  BlockActions* row_ = nullptr;
};

// The task counts as completed, but its history holds no completion, so even a delay of 0 does not
// read as sealed. A missing delay reads like 0, and 1 takes the singular "minute".
TEST(SealStatusLineTest, NamesTheDelayOrSaysItIsSealed) {
  TaskBlock task;
  task.sealCodeHash = QStringLiteral("h");
  task.state = QStringLiteral("completed");
  const QDateTime now(QDate(2025, 6, 10), QTime(10, 0));
  // Without a recorded completion the seal has not taken hold yet.
  for (const auto& [delay, text] : std::vector<std::pair<std::optional<int>, QString>>{
           {std::nullopt, "Will seal as soon as this task is marked done"},
           {0, "Will seal as soon as this task is marked done"},
           {1, "Seals 1 minute after this task is marked done"},
           {15, "Seals 15 minutes after this task is marked done"}}) {
    task.sealDelayMinutes = delay;
    EXPECT_EQ(sealStatusLine(task, now), text);
  }
}

TEST_F(SealPopoverTest, OnlyACompletedTaskHasTheSealButton) {
  const QString open = addTask(false);
  // The open task is given a seal already, which shows that the button depends on completion and
  // not on whether a code is set.
  ASSERT_TRUE(testing::sealAndWait(repo().fields(), open, codeOfKeys({0, 1, 2}), 0));
  showRow(open);
  EXPECT_FALSE(sealButton());
  // Deleting the child takes it out of the window, so the second showRow starts clean. row_ must
  // not be used again until then.
  delete row_;

  const QString done = addTask(true);
  showRow(done);
  ASSERT_TRUE(sealButton());
  EXPECT_FALSE(sealButton()->isHidden());
  EXPECT_EQ(sealButton()->button()->toolTip(),
            "Set a seal — hide this task behind an emoji code once it's done");
  EXPECT_FALSE(sealButton()->button()->options().active);
}

TEST_F(SealPopoverTest, NowSealsAtOnceAndTheInspectorShowsItsSealedView) {
  const QString id = addTask(true);
  // Made before the seal is set, so the sealed face checked at the end proves that an open panel
  // follows the stored task.
  InspectorPanel panel(container(), id);
  showRow(id);
  SealPopover* popover = openSeal();
  ASSERT_TRUE(popover);
  EXPECT_FALSE(popover->isSealedForm());
  ASSERT_EQ(popover->delayChips().size(), 4);
  QStringList labels;
  for (auto* chip : popover->delayChips()) labels << chip->text();
  EXPECT_EQ(labels, QStringList({"Now", "5m", "15m", "1h"}));
  EXPECT_TRUE(popover->delayChips()[0]->isSelected());
  EXPECT_EQ(popover->pad()->confirmButton()->text(), "Set code");

  // Two emoji leave the confirm button off; three are enough for the confirm below to go through.
  enterKeys(*popover->pad(), {0, 1});
  EXPECT_FALSE(popover->pad()->confirmButton()->isEnabled());
  enterKeys(*popover->pad(), {0, 1, 2});
  testing::confirmAndWait(*popover->pad());
  drainEvents();
  EXPECT_EQ(undoLabel(), "Set seal");
  EXPECT_FALSE(window_.findChild<SealPopover*>());
  // No chip was clicked: the 0 comes from "Now", which is selected when the popover opens.
  EXPECT_EQ(stored(id).sealDelayMinutes, 0);
  EXPECT_EQ(panel.face(), InspectorFace::sealed);
  EXPECT_EQ(sealButton()->button()->toolTip(),
            "Seal — an emoji code hides this task once its grace period passes");
  EXPECT_TRUE(sealButton()->button()->options().active);
}

TEST_F(SealPopoverTest, AFifteenMinuteSealSaysWhenItTakesHoldUntilItDoes) {
  const QString id = addTask(true);
  showRow(id);
  SealPopover* popover = openSeal();
  ASSERT_TRUE(popover);
  // Index 2 is the "15m" chip; choosing it must also release "Now", as only one delay can hold.
  popover->delayChips()[2]->click();
  EXPECT_EQ(popover->chosenDelay(), 15);
  EXPECT_TRUE(popover->delayChips()[2]->isSelected());
  EXPECT_FALSE(popover->delayChips()[0]->isSelected());
  enterKeys(*popover->pad(), {3, 4, 5});
  testing::confirmAndWait(*popover->pad());
  drainEvents();
  EXPECT_EQ(stored(id).sealDelayMinutes, 15);

  // Setting the seal closed the first popover, so the old pointer is replaced. The new one opens
  // in its sealed form because the task now has a code.
  popover = openSeal();
  ASSERT_TRUE(popover && popover->isSealedForm());
  EXPECT_EQ(popover->statusText(), "Seals 15 minutes after this task is marked done");
  EXPECT_EQ(popover->pad()->confirmButton()->text(), "Remove seal");
  // 14 of the 15 minutes have passed, so the text must not change yet. refreshStatus recomputes it
  // at once instead of waiting for a tick.
  clock().advanceSeconds(14 * 60);
  popover->refreshStatus();
  EXPECT_EQ(popover->statusText(), "Seals 15 minutes after this task is marked done");
  // The line follows the planner's one-second clock by itself.
  clock().advanceSeconds(60);
  EXPECT_TRUE(testing::pumpUntil([&] { return popover->statusText() == "Sealed now"; }, 3000));
}

TEST_F(SealPopoverTest, ACompletedTaskWithoutACompletionTimeWaitsForIt) {
  const QString id = addTask(true);
  ASSERT_TRUE(testing::sealAndWait(repo().fields(), id, codeOfKeys({0, 1, 2}), 0));
  TaskBlock row = stored(id);
  EXPECT_EQ(sealStatusLine(row, clock().now()), "Sealed now");
  // Changes only the local copy. With the completion gone from the history, the same delay of 0
  // turns from "Sealed now" back to waiting.
  row.historyJson = QStringLiteral("[]");
  EXPECT_EQ(sealStatusLine(row, clock().now()), "Will seal as soon as this task is marked done");
}

TEST_F(SealPopoverTest, TheRightCodeRemovesTheSealAndUndoBringsItBack) {
  const QString id = addTask(true);
  ASSERT_TRUE(testing::sealAndWait(repo().fields(), id, codeOfKeys({0, 1, 2}), 5));
  showRow(id);
  SealPopover* popover = openSeal();
  ASSERT_TRUE(popover && popover->isSealedForm());

  // Differs from the real code in the last key only, so the correction below needs one removal and
  // one tap.
  enterKeys(*popover->pad(), {0, 1, 3});
  testing::confirmAndWait(*popover->pad());
  EXPECT_EQ(popover->errorText(), "That's not the code");
  // The pad keeps the emoji for a correction.
  EXPECT_EQ(popover->pad()->sequence().size(), 3);
  EXPECT_TRUE(stored(id).sealCodeHash.has_value());

  popover->pad()->removeLast();
  popover->pad()->tapKey(2);
  testing::confirmAndWait(*popover->pad());
  drainEvents();
  EXPECT_EQ(undoLabel(), "Remove seal");
  EXPECT_FALSE(window_.findChild<SealPopover*>());
  EXPECT_FALSE(stored(id).sealCodeHash.has_value());

  // Undo has to restore the code and its delay together; 5 is the delay given when the task was
  // sealed.
  ASSERT_TRUE(container().read(undoManagerProvider).undo());
  EXPECT_TRUE(stored(id).sealCodeHash.has_value());
  EXPECT_EQ(stored(id).sealDelayMinutes, 5);
}

// Repeated wrong codes are limited: within the wait the popover says so instead of calling the
// code wrong, and even the right code opens nothing until the wait has passed.
TEST_F(SealPopoverTest, AFourthWrongCodeWithinTheWaitIsToldToWait) {
  const QString id = addTask(true);
  ASSERT_TRUE(testing::sealAndWait(repo().fields(), id, codeOfKeys({0, 1, 2}), 0));
  showRow(id);
  SealPopover* popover = openSeal();
  ASSERT_TRUE(popover);
  for (int attempt = 0; attempt < 3; ++attempt) {
    enterKeys(*popover->pad(), {5, 6, 7});
    testing::confirmAndWait(*popover->pad());
    EXPECT_EQ(popover->errorText(), "That's not the code") << attempt;
  }
  // The pad still holds 5, 6, 7 after the third miss, so confirming again is the fourth try.
  testing::confirmAndWait(*popover->pad());
  EXPECT_EQ(popover->errorText(), "Too many tries — wait a moment");
  enterKeys(*popover->pad(), {0, 1, 2});
  testing::confirmAndWait(*popover->pad());
  EXPECT_EQ(popover->errorText(), "Too many tries — wait a moment");
  EXPECT_TRUE(stored(id).sealCodeHash.has_value());

  // The right code is still on the pad from the refused try; once the clock has moved on,
  // confirming is all that is left to do.
  clock().advanceSeconds(2);
  testing::confirmAndWait(*popover->pad());
  drainEvents();
  EXPECT_FALSE(stored(id).sealCodeHash.has_value());
  EXPECT_FALSE(window_.findChild<SealPopover*>());
}

// Working a code out takes some tenths of a second: it runs off the window's thread, so the
// window keeps turning, the pad shows it is busy and a second press makes no second try.
TEST_F(SealPopoverTest, SettingACodeKeepsTheWindowTurningUntilTheSealIsWritten) {
  const QString id = addTask(true);
  showRow(id);
  SealPopover* popover = openSeal();
  ASSERT_TRUE(popover);
  // The pad goes away with the popover once the seal is written, so it is held by a guarded
  // pointer.
  const QPointer<EmojiCodePad> pad = popover->pad();
  enterKeys(*pad, {0, 1, 2});
  // Stays empty if the timer never ran, which keeps "the loop did not turn" apart from "it turned
  // and found no seal".
  std::optional<bool> sealedAtFirstTurn;
  // Queued before the click, so it runs on the loop's first turn after it. Work done inside
  // click() would already have stored the code, and this would read true.
  QTimer::singleShot(0, [&] { sealedAtFirstTurn = stored(id).sealCodeHash.has_value(); });
  pad->confirmButton()->click();
  // Checked before the loop turns again, so the busy state has to be set within the click itself.
  EXPECT_TRUE(pad->working());
  EXPECT_FALSE(pad->confirmButton()->isEnabled());
  EXPECT_FALSE(pad->spinner()->isHidden());
  ASSERT_TRUE(testing::pumpUntil([&] { return stored(id).sealCodeHash.has_value(); }, 30000));
  EXPECT_EQ(sealedAtFirstTurn, std::optional<bool>(false))
      << "the loop turned while the code was worked out";
  drainEvents();
  EXPECT_FALSE(window_.findChild<SealPopover*>());
}

TEST_F(SealPopoverTest, ASecondPressWhileACodeIsTriedCountsNoSecondMiss) {
  const QString id = addTask(true);
  ASSERT_TRUE(testing::sealAndWait(repo().fields(), id, codeOfKeys({0, 1, 2}), 0));
  showRow(id);
  SealPopover* popover = openSeal();
  ASSERT_TRUE(popover);
  EmojiCodePad& pad = *popover->pad();
  enterKeys(pad, {5, 6, 7});
  // Two wrong codes, each pressed twice: two misses, not four.
  for (int round = 0; round < 2; ++round) {
    pad.confirmButton()->click();
    // The click has already disabled the button, so submit is called directly to show that the pad
    // itself turns a second try away while it works.
    pad.submit();
    ASSERT_TRUE(testing::pumpUntil([&] { return !pad.working(); }, 30000));
    EXPECT_EQ(popover->errorText(), "That's not the code") << round;
  }
  // Had each double press counted twice, the limit of three misses would be used up and this
  // confirm would be told to wait.
  testing::confirmAndWait(pad);
  EXPECT_EQ(popover->errorText(), "That's not the code") << "the third miss is only now";
  testing::confirmAndWait(pad);
  EXPECT_EQ(popover->errorText(), "Too many tries — wait a moment");
}

}  // namespace
}  // namespace nolvex
