/*
 * Checks how a block's text field turns typing into saves, how it shares its focus with the rest
 * of the app, and how it handles "@" mentions. Edits go in through the real editor, and each
 * report of the field lands in the saves list. Time stands still until a test advances the shared
 * clock, so the 350 ms pause can be checked to the millisecond. What the field publishes on focus
 * is read back from cells in the container. Those cells and the mention bar change partly through
 * queued events, which is why many steps drain the event loop before they look.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/EditorFocusCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/HandSaveTimer.h"
#include "widgets/companion/MentionBarRow.h"
#include "widgets/companion/NixoMentionBar.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"

namespace nolvex {
namespace {

using testing::HandSaveTimer;

class BlockFieldTest : public testing::AppFixture {
 protected:
  // The layout takes the window as its parent, so it installs itself there and the window owns it.
  BlockFieldTest() { new QVBoxLayout(&window); }

  // Without a target, the task, page and block ids stay unset. The tests expect such a field to
  // show no mention bar and to publish no writing target.
  BlockFieldInput inputFor(const QString& text, bool multiline = true, bool withTarget = true) {
    BlockFieldInput input;
    input.text = text;
    input.hint = QStringLiteral("Write");
    input.onChanged = [this](const QString& saved) { saves.push_back(saved); };
    input.multiline = multiline;
    if (withTarget) {
      input.taskId = QStringLiteral("task-1");
      input.page = 2;
      input.pageBlockId = QStringLiteral("block-1");
    }
    return input;
  }
  BlockField* makeField(BlockFieldInput input) {
    // The window owns the field as its parent, so a test may delete it early but need not. Each
    // field gets its own timer over the one shared clock, so a single advance moves the timers of
    // all fields.
    auto* field = new BlockField(container(), std::move(input), &window,
                                 std::make_unique<HandSaveTimer>(timer));
    window.layout()->addWidget(field);
    return field;
  }
  void focus(BlockField* field) {
    // The editor gets the focus only in a shown, active window, so both steps come before
    // setFocus. The focus handlers may queue work, which processEvents then runs.
    window.show();
    QApplication::setActiveWindow(&window);
    field->editor()->setFocus();
    QCoreApplication::processEvents();
  }
  void blur() {
    // Moving the focus to another widget of the same window gives the field an ordinary focus loss
    // while the window stays active.
    elsewhere->setFocus();
    QCoreApplication::processEvents();
  }
  // Sends key events instead of setting the text, so that typing takes the same way through the
  // field as a user's keys.
  void type(BlockField* field, const QString& keys) { QTest::keyClicks(field->editor(), keys); }

  QWidget window;
  // Declared after the window because it is created as the window's child, and members are
  // initialised in the order of declaration.
  QLineEdit* elsewhere = new QLineEdit(&window);
  std::shared_ptr<HandSaveTimer::Clock> timer = std::make_shared<HandSaveTimer::Clock>();
  std::vector<QString> saves;
};

TEST_F(BlockFieldTest, KeysInQuickSuccessionReportOnce350msAfterTheLast) {
  BlockField* field = makeField(inputFor(QString()));
  focus(field);
  type(field, QStringLiteral("a"));
  timer->advance(50);
  type(field, QStringLiteral("b"));
  timer->advance(50);
  type(field, QStringLiteral("c"));
  // The last key came at 100 ms, so the clock now reads 449. A pause counted from the first key
  // would have ended at 350, so the empty list shows that each key starts it anew.
  timer->advance(349);
  EXPECT_TRUE(saves.empty());
  timer->advance(1);  // 450 ms after the first key
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("abc")});
  // The report used up the timer: a quiet second brings no second one.
  timer->advance(1000);
  EXPECT_EQ(saves.size(), 1u);
}

TEST_F(BlockFieldTest, BlurAndRemovalWriteAPendingEditAtOnceAndNothingLater) {
  BlockField* field = makeField(inputFor(QString()));
  focus(field);
  type(field, QStringLiteral("x"));
  timer->advance(200);
  // The pause has 150 ms left here. Losing the focus writes the edit at once and also calls off
  // the timer, or the next second would bring a second "x".
  blur();
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("x")});
  timer->advance(1000);
  EXPECT_EQ(saves.size(), 1u);
  blur();  // nothing pending: nothing written
  EXPECT_EQ(saves.size(), 1u);

  focus(field);
  type(field, QStringLiteral("y"));
  timer->advance(100);
  // Removal must not lose the last keys: the field reports its pending text while it is being
  // destroyed, without waiting for the clock.
  delete field;
  EXPECT_EQ(saves, (std::vector<QString>{QStringLiteral("x"), QStringLiteral("xy")}));
}

TEST_F(BlockFieldTest, EnterInAOneLineFieldReportsAtOnceAndAgainWhenTheTimerFires) {
  BlockField* field = makeField(inputFor(QString(), /*multiline=*/false));
  focus(field);
  type(field, QStringLiteral("step"));
  timer->advance(100);
  // Enter reports right away but leaves the running timer alone. That one was started by the last
  // key, so it fires at 100 + 250 = 350 ms and reports the same text again; whoever takes the
  // reports must cope with repeats.
  QTest::keyClick(field->editor(), Qt::Key_Return);
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("step")});
  timer->advance(250);
  EXPECT_EQ(saves, (std::vector<QString>{QStringLiteral("step"), QStringLiteral("step")}));
  // In a one-line field Enter neither gives up the focus nor adds a line break to the text.
  EXPECT_TRUE(field->editor()->hasFocus());
  EXPECT_EQ(field->text(), QStringLiteral("step"));
}

TEST_F(BlockFieldTest, AOneLineFieldTurnsPastedLineBreaksIntoBlanks) {
  BlockField* field = makeField(inputFor(QString(), /*multiline=*/false));
  focus(field);
  // This edits the document without any key event, so handling the Enter key would not be enough
  // to keep line breaks out.
  field->editor()->insertPlainText(QStringLiteral("one\ntwo"));
  EXPECT_EQ(field->text(), QStringLiteral("one two"));
  timer->advance(350);
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("one two")});
}

TEST_F(BlockFieldTest, ATextFromOutsideIsTakenOnlyWithoutTheFocus) {
  BlockField* field = makeField(inputFor(QStringLiteral("stored")));
  focus(field);
  QTest::keyClick(field->editor(), Qt::Key_End);
  type(field, QStringLiteral("!"));
  // While the user is writing, a new text from outside is dropped and the pending edit lives on:
  // it is "stored!" that gets saved, not the agent's text.
  field->setInput(inputFor(QStringLiteral("from an agent")));
  EXPECT_EQ(field->text(), QStringLiteral("stored!"));
  timer->advance(350);
  EXPECT_EQ(saves.back(), QStringLiteral("stored!"));

  blur();
  saves.clear();
  field->setInput(inputFor(QStringLiteral("undone")));
  EXPECT_EQ(field->text(), QStringLiteral("undone"));
  EXPECT_FALSE(field->editor()->textCursor().hasSelection());
  // Taking over an outside text does not count as an edit. If it did, the field would send the
  // text straight back as a save.
  timer->advance(1000);
  EXPECT_TRUE(saves.empty());
}

TEST_F(BlockFieldTest, WrappingWithoutASelectionWorksAtTheEndAndSavesAfterThePause) {
  BlockField* field = makeField(inputFor(QStringLiteral("abc")));
  field->setInput(inputFor(QStringLiteral("abc")));
  // With no selection the marks go in as a pair at the end and the caret lands between them: 3
  // letters plus the first 2 marks give position 5.
  field->wrapSelection(QStringLiteral("**"));
  EXPECT_EQ(field->text(), QStringLiteral("abc****"));
  EXPECT_EQ(field->editor()->textCursor().position(), 5);
  // Unlike linking a mention, wrapping waits for the usual pause.
  EXPECT_TRUE(saves.empty());
  timer->advance(350);
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("abc****")});
}

TEST_F(BlockFieldTest, FocusPublishesTheHandleAndTheWritingTarget) {
  BlockFieldInput live = inputFor(QString());
  // Live markup is what puts the two line functions into the handle; the plain field further down
  // publishes its handle without them.
  live.liveMarkup = true;
  BlockField* withMarkup = makeField(live);
  focus(withMarkup);
  const auto& handle = container().read(descriptionFormatControllerProvider);
  ASSERT_TRUE(handle.has_value());
  EXPECT_TRUE(handle->setLineSize.has_value());
  EXPECT_TRUE(handle->toggleLinePrefix.has_value());
  const auto& focusCell = container().read(lastWritingFocusProvider);
  ASSERT_TRUE(focusCell.has_value());
  EXPECT_EQ(focusCell->target,
            (WritingTarget{QStringLiteral("task-1"), 2, QStringLiteral("block-1")}));

  // Emptied by hand, because the first field's target would otherwise still be there and the check
  // below could not tell whose it is.
  container().set(lastWritingFocusProvider, std::optional<WritingFocus>());
  BlockField* plain = makeField(inputFor(QString(), true, /*withTarget=*/false));
  focus(plain);
  const auto& plainHandle = container().read(descriptionFormatControllerProvider);
  ASSERT_TRUE(plainHandle.has_value());
  EXPECT_FALSE(plainHandle->setLineSize.has_value());
  EXPECT_FALSE(plainHandle->toggleLinePrefix.has_value());
  EXPECT_FALSE(container().read(lastWritingFocusProvider).has_value());
  EXPECT_EQ(plain->mentionBar(), nullptr);
}

TEST_F(BlockFieldTest, LosingTheFocusLeavesAnotherFieldsHandleInPlace) {
  BlockField* first = makeField(inputFor(QString()));
  BlockField* second = makeField(inputFor(QString()));
  focus(first);
  // The second field publishes before the first hears of its loss.
  DescriptionFormatController other;
  // The owner token tells handles apart, so a field that loses the focus can see that the handle
  // in the cell is no longer its own and leave it.
  other.owner = OwnerToken::make();
  other.wrapSelection = [](const QString&) {};
  container().set(descriptionFormatControllerProvider,
                  std::optional<DescriptionFormatController>(other));
  second->editor()->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(container().read(descriptionFormatControllerProvider).has_value());

  // Now the handle belongs to the second field itself, so its own focus loss does empty the cell.
  blur();
  EXPECT_FALSE(container().read(descriptionFormatControllerProvider).has_value());
}

TEST_F(BlockFieldTest, RemovalClearsItsOwnCellsAfterTheFrameOnly) {
  BlockField* field = makeField(inputFor(QString()));
  focus(field);
  delete field;
  // Queued after the frame: still held right after the removal.
  EXPECT_TRUE(container().read(lastWritingFocusProvider).has_value());
  // Runs the queued clearing; both cells are empty only after this.
  testing::drainEvents();
  EXPECT_FALSE(container().read(lastWritingFocusProvider).has_value());
  EXPECT_FALSE(container().read(descriptionFormatControllerProvider).has_value());

  // Another field's focus and handle stay.
  BlockField* kept = makeField(inputFor(QString()));
  BlockFieldInput otherInput = inputFor(QString());
  // Both fields would share the target block-1 otherwise, and the last checks could not tell them
  // apart.
  otherInput.pageBlockId = QStringLiteral("block-2");
  BlockField* gone = makeField(otherInput);
  focus(gone);
  // The order matters: the kept field takes the focus last, so the cells hold its values when the
  // other one goes. The removal has to compare before it clears.
  focus(kept);
  delete gone;
  testing::drainEvents();
  ASSERT_TRUE(container().read(lastWritingFocusProvider).has_value());
  EXPECT_EQ(container().read(lastWritingFocusProvider)->target.pageBlockId,
            QStringLiteral("block-1"));
  EXPECT_TRUE(container().read(descriptionFormatControllerProvider).has_value());
}

TEST_F(BlockFieldTest, LinkingReplacesTheMentionClampedAndReportsAtOnce) {
  struct Case {
    QString text;
    NixoMention mention;
    QString title;
    QString expected;
  };
  // A mention holds its start, the query and its end. In "see @a" the range 4 to 6 is replaced,
  // and brackets are taken out of the title because they would break the token. A blank title
  // becomes "untitled". The third mention ends at 12 although the text has 6 characters, so the
  // end is cut to 6.
  const std::vector<Case> cases{
      {QStringLiteral("see @a"),
       {4, QStringLiteral("a"), 6},
       QStringLiteral("a [b] (c)"),
       QStringLiteral("see @[a b c](ID)")},
      {QStringLiteral("@x"),
       {0, QStringLiteral("x"), 2},
       QStringLiteral("  "),
       QStringLiteral("@[untitled](ID)")},
      {QStringLiteral("go @lo"),
       {3, QStringLiteral("long"), 12},
       QStringLiteral("Long"),
       QStringLiteral("go @[Long](ID)")},
  };
  for (const Case& c : cases) {
    saves.clear();
    BlockField* field = makeField(inputFor(c.text));
    field->linkTo(c.mention, c.title, QStringLiteral("ID"));
    EXPECT_EQ(field->text(), c.expected) << c.text.toStdString();
    // The clock was not moved, so this one report came from linkTo directly and not from the
    // timer.
    EXPECT_EQ(saves, std::vector<QString>{c.expected});
    EXPECT_EQ(field->editor()->textCursor().position(), c.expected.size());
    EXPECT_FALSE(field->shownMention().has_value());
    delete field;
  }
}

TEST_F(BlockFieldTest, EscapeDismissesAMentionUntilANewOneStarts) {
  BlockField* field = makeField(inputFor(QString()));
  focus(field);
  type(field, QStringLiteral("@ab"));
  testing::drainEvents();
  ASSERT_TRUE(field->shownMention().has_value());
  EXPECT_TRUE(field->mentionBar()->isVisibleTo(&window));
  QTest::keyClick(field->editor(), Qt::Key_Escape);
  EXPECT_FALSE(field->shownMention().has_value());
  // The text is now "@abc", still the mention that starts at 0, so it stays dismissed however it
  // grows.
  type(field, QStringLiteral("c"));
  testing::drainEvents();
  EXPECT_FALSE(field->shownMention().has_value());

  type(field, QStringLiteral(" @"));
  testing::drainEvents();
  ASSERT_TRUE(field->shownMention().has_value());
  // In "@abc @" the second "@" sits at position 5. A different start makes it a new mention, so
  // the bar comes back.
  EXPECT_EQ(field->shownMention()->start, 5);

  // Back to the first mention and past its "@": the dismissed start is forgotten.
  QTest::keyClick(field->editor(), Qt::Key_Escape);
  // Six presses empty "@abc @". After that a mention at 0 shows again, although a mention with
  // that start was dismissed before.
  for (int i = 0; i < 6; ++i) QTest::keyClick(field->editor(), Qt::Key_Backspace);
  testing::drainEvents();
  type(field, QStringLiteral("@q"));
  testing::drainEvents();
  ASSERT_TRUE(field->shownMention().has_value());
  EXPECT_EQ(field->shownMention()->start, 0);
}

TEST_F(BlockFieldTest, CreatingANoteFromTheBarLinksItOnceAndReportsAtOnce) {
  BlockField* field = makeField(inputFor(QString()));
  focus(field);
  type(field, QStringLiteral("@mee"));
  // The create row does not have to be there right after typing, so the test keeps the event loop
  // going until it appears.
  ASSERT_TRUE(testing::pumpUntil([&] { return field->mentionBar()->createRow() != nullptr; }));
  EXPECT_EQ(field->mentionBar()->createRow()->text(), QStringLiteral("Create & link \"mee\""));
  field->mentionBar()->createAndLink();
  // The second call stands for a double press. It must neither create another note nor insert a
  // second link, as the single id, token and save below confirm.
  field->mentionBar()->createAndLink();
  const auto all = container().read(taskRepositoryProvider)->tasks().getAllBlocks();
  ASSERT_TRUE(all.ok());
  QStringList created;
  for (const TaskBlock& task : all.value()) {
    if (task.title == QStringLiteral("mee")) created << task.id;
  }
  ASSERT_EQ(created.size(), 1);
  const QString token = QStringLiteral("@[mee](%1)").arg(created.first());
  EXPECT_EQ(field->text(), token);
  EXPECT_EQ(saves, std::vector<QString>{token});
  EXPECT_TRUE(field->editor()->hasFocus());
  EXPECT_FALSE(field->shownMention().has_value());
}

TEST_F(BlockFieldTest, WithoutATargetEscapeGoesThroughAndNoBarShows) {
  BlockField* field = makeField(inputFor(QString(), true, /*withTarget=*/false));
  focus(field);
  type(field, QStringLiteral("@ab"));
  testing::drainEvents();
  EXPECT_EQ(field->mentionBar(), nullptr);
  EXPECT_FALSE(field->shownMention().has_value());
  // An Escape the field does not take travels on to the window.
  struct EscapeProbe final : QObject {
    bool seen = false;
    // Key events that a child widget ignores go on to its parent, so a filter on the window sees
    // what the field let through. Returning false lets the event continue.
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress &&
          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        seen = true;
      }
      return false;
    }
  } probe;
  window.installEventFilter(&probe);
  QTest::keyClick(field->editor(), Qt::Key_Escape);
  EXPECT_TRUE(probe.seen);
  window.removeEventFilter(&probe);
}

TEST_F(BlockFieldTest, ALineHeightSpacesEveryLineAndTheFieldGrowsWithIt) {
  BlockFieldInput plain = inputFor(QStringLiteral("one\ntwo\nthree"), true, false);
  BlockFieldInput spaced = plain;
  spaced.style.lineHeight = 1.5;
  BlockField* natural = makeField(plain);
  BlockField* wide = makeField(spaced);
  window.show();
  QCoreApplication::processEvents();
  // Gives the top of each paragraph's first line within the document. A line's y counts from its
  // own block, so the heights of the blocks above are added up.
  const auto lineTops = [](BlockField* field) {
    QList<qreal> tops;
    const QTextDocument* doc = field->editor()->document();
    qreal offset = 0;
    for (QTextBlock block = doc->firstBlock(); block.isValid(); block = block.next()) {
      const QRectF box = doc->documentLayout()->blockBoundingRect(block);
      tops.append(offset + block.layout()->lineAt(0).y());
      offset += box.height();
    }
    return tops;
  };
  const QList<qreal> naturalTops = lineTops(natural);
  const QList<qreal> wideTops = lineTops(wide);
  ASSERT_EQ(wideTops.size(), 3);
  const qreal line = naturalTops.at(1) - naturalTops.at(0);
  // With a natural line of 20, the lines are 30 apart and start at 5, 35 and 65.
  EXPECT_NEAR(wideTops.at(1) - wideTops.at(0), 1.5 * line, 0.01);
  EXPECT_NEAR(wideTops.at(2) - wideTops.at(1), 1.5 * line, 0.01);
  // Half the extra above the first line.
  EXPECT_NEAR(wideTops.at(0), 0.25 * line, 0.01);
  // Three lines each gain half a line, which makes 1.5 lines in total: 90 against 60 in the same
  // example. The tolerance leaves room for rounding to whole pixels.
  EXPECT_NEAR(wide->editor()->height() - natural->editor()->height(), 1.5 * line, 1.01);

  // Taken back to the font's own height, the lines close up again.
  wide->setInput(plain);
  EXPECT_NEAR(lineTops(wide).at(1) - lineTops(wide).at(0), line, 0.01);
  EXPECT_EQ(wide->editor()->height(), natural->editor()->height());
}

}  // namespace
}  // namespace nolvex
