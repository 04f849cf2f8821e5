/*
 * Drives a real comments section over the fixture's task store: keys and clicks go into the
 * widgets, and the tests then check the stored comments, the undo stack and the rows. A write
 * reaches the store and the undo stack at once, while the rows are read back only after the event
 * loop has been drained. Comments come either from typing into the add field or straight from the
 * repository before the section is built, so that a test can start from existing cards.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "core/cells/Container.h"
#include "models/task/TaskBlockX.h"
#include "models/task/TaskComment.h"
#include "state/repository/TaskCells.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/repository/UndoManager.h"
#include "support/AppFixture.h"
#include "widgets/inspector/ChecklistParts.h"
#include "widgets/inspector/CommentField.h"
#include "widgets/inspector/CommentsSection.h"

namespace nolvex {
namespace {

class CommentsSectionTest : public testing::AppFixture {
 protected:
  CommentsSectionTest() {
    const QDateTime eleven(QDate(2025, 6, 10), QTime(11, 0));
    row_ = *repo().tasks().createBlock(eleven, eleven.addSecs(3600), {.title = "Talk"});
  }
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  UndoManager& undo() { return container().read(undoManagerProvider); }
  // Reads the task from the store again on each call, so a check on it sees what was written and
  // not what a widget shows.
  QList<TaskComment> stored() {
    return TaskBlockX::comments(repo().tasks().getBlock(row_.id).value().value());
  }
  std::unique_ptr<CommentsSection> section() {
    // The section reports a press on its close control through this callback, and the tests count
    // the calls.
    auto made = std::make_unique<CommentsSection>(container(), row_.id, [this] { ++hidden; });
    made->resize(320, 500);
    made->show();
    testing::drainEvents();
    return made;
  }
  static void type(CommentField* field, const QString& text) {
    field->setFocus();
    QTest::keyClicks(field, text);
  }

  TaskBlock row_;
  int hidden = 0;
};

TEST_F(CommentsSectionTest, NoCommentsShowTheCaptionWithoutANumberAndTheHint) {
  const auto shown = section();
  EXPECT_TRUE(shown->rows().isEmpty());
  EXPECT_TRUE(shown->count()->isHidden());
  EXPECT_EQ(shown->addRow()->field()->placeholderText(), "Add a comment");
  shown->closeControl()->click();
  EXPECT_EQ(hidden, 1);
}

TEST_F(CommentsSectionTest, EnterAddsShiftEnterBreaksTheLineAndUndoTakesItBack) {
  const auto shown = section();
  CommentField* field = shown->addRow()->field();
  EXPECT_EQ(field->shownLines(), 1);
  // The outer spaces are there to be trimmed: "  first", a line break and "second  " are stored as
  // "first\nsecond", with the inner break kept.
  type(field, QStringLiteral("  first"));
  QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
  type(field, QStringLiteral("second  "));
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_EQ(field->shownLines(), 2);
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(stored().size(), 1);
  EXPECT_EQ(stored().front().text, "first\nsecond");
  EXPECT_TRUE(field->toPlainText().isEmpty());
  EXPECT_EQ(undo().state().undoLabel, "Add comment");
  testing::drainEvents();
  ASSERT_EQ(shown->rows().size(), 1);
  EXPECT_EQ(shown->count()->text(), "1");
  EXPECT_EQ(shown->rows().front()->textLabel()->text(), "first\nsecond");

  ASSERT_TRUE(undo().undo());
  testing::drainEvents();
  EXPECT_TRUE(stored().isEmpty());
  EXPECT_TRUE(shown->rows().isEmpty());
}

TEST_F(CommentsSectionTest, TheAddFieldGrowsUpToFourLinesAndABlankCommentWritesNothing) {
  const auto shown = section();
  CommentField* field = shown->addRow()->field();
  // Six rounds leave seven lines, six with text and an empty last one, yet the field shows only
  // four.
  for (int line = 0; line < 6; ++line) {
    type(field, QStringLiteral("line"));
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
  }
  EXPECT_EQ(field->shownLines(), 4);
  field->setPlainText(QStringLiteral("  \n  "));
  // Counted after the text is set, so a new step could come only from the Enter key. The field is
  // not cleared either, unlike after a stored comment.
  const int steps = undo().undoCount();
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(undo().undoCount(), steps);
  EXPECT_EQ(field->toPlainText(), "  \n  ");
}

TEST_F(CommentsSectionTest, AnUnchangedOrBlankEditWritesNothingAndEndsEditing) {
  ASSERT_TRUE(repo().fields().addComment(row_.id, QStringLiteral("hello")));
  const auto shown = section();
  ASSERT_EQ(shown->rows().size(), 1);
  CommentRow* card = shown->rows().front();
  // Taken after the comment was added, so that only the edits below could raise it.
  const int steps = undo().undoCount();
  // The same text, a blank one, and the same text with outer spaces, which equals "hello" once
  // trimmed and so is also unchanged.
  for (const char* text : {"hello", "   ", " hello "}) {
    card->editControl()->click();
    ASSERT_TRUE(card->isEditing());
    card->field()->setPlainText(QString::fromUtf8(text));
    QTest::keyClick(card->field(), Qt::Key_Return);
    EXPECT_FALSE(card->isEditing()) << text;
  }
  EXPECT_EQ(undo().undoCount(), steps);
  EXPECT_EQ(stored().front().text, "hello");
  EXPECT_FALSE(stored().front().edited.has_value());
  // The card's field keeps what was typed last.
  card->editControl()->click();
  EXPECT_EQ(card->field()->toPlainText(), " hello ");
  // The edit icon switches editing off again, saving nothing.
  card->field()->setPlainText(QStringLiteral("changed"));
  card->field()->setFocus();
  // The field has the focus when the press lands. A click outside the card would save, as the next
  // test shows, but the icon has to discard, so "changed" leaves no undo step.
  QTest::mouseClick(card->editControl(), Qt::LeftButton);
  EXPECT_FALSE(card->isEditing());
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(CommentsSectionTest, AnEditShowsItsTimeAndEditedAndAClickOutsideSavesIt) {
  ASSERT_TRUE(repo().fields().addComment(row_.id, QStringLiteral("draft")));
  const auto shown = section();
  CommentRow* card = shown->rows().front();
  EXPECT_EQ(card->timeLabel()->text(), "Jun 10, 10:15");
  // One hour later the label goes from 10:15 to 11:15, so an edited card shows the time of its
  // edit.
  clock().set(testing::defaultTestNow().addSecs(3600));
  card->editControl()->click();
  card->field()->setPlainText(QStringLiteral("final  "));
  card->field()->setFocus();
  // The number beside the caption serves as a spot outside the card.
  QTest::mouseClick(shown->count(), Qt::LeftButton);
  EXPECT_FALSE(card->isEditing());
  EXPECT_EQ(undo().state().undoLabel, "Edit comment");
  testing::drainEvents();
  ASSERT_EQ(shown->rows().size(), 1);
  // The card has to be updated in place. A rebuilt row would also leave the pointer used in the
  // next lines dangling.
  EXPECT_EQ(shown->rows().front(), card);
  EXPECT_EQ(card->textLabel()->text(), "final");
  EXPECT_EQ(card->timeLabel()->text(), "Jun 10, 11:15 (edited)");
}

TEST_F(CommentsSectionTest, TheCloseIconDeletesAtOnce) {
  ASSERT_TRUE(repo().fields().addComment(row_.id, QStringLiteral("one")));
  ASSERT_TRUE(repo().fields().addComment(row_.id, QStringLiteral("two")));
  const auto shown = section();
  ASSERT_EQ(shown->rows().size(), 2);
  EXPECT_EQ(shown->count()->text(), "2");
  // No question comes in between: the undo step is there before the event loop turns.
  shown->rows().front()->deleteControl()->click();
  EXPECT_EQ(undo().state().undoLabel, "Delete comment");
  testing::drainEvents();
  ASSERT_EQ(shown->rows().size(), 1);
  EXPECT_EQ(shown->rows().front()->textLabel()->text(), "two");
}

}  // namespace
}  // namespace nolvex
