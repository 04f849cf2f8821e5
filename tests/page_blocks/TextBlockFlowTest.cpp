/*
 * Drives the page block editors with key presses and checks the block lists that come out. In one
 * path the keys go to a text editor inside a whole section, a slash command changes the page, and
 * onChanged appends the new list to a local vector. The other path builds a separate text editor
 * for a nested block and joins it to the section through the section's tree and page contents. In
 * both, the last stored list is the page as it stands after the typing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "page_blocks/BlockTreeFixture.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockCard.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BoxedTextEditors.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"
#include "widgets/inspector/pageblocks/PageContents.h"
#include "widgets/inspector/pageblocks/TextEditor.h"

namespace nolvex {
namespace {

class TextBlockFlowTest : public testing::AppFixture {};

// As a new user would: into the empty text block, "Intro", Enter, "/quo", Enter.
TEST_F(TextBlockFlowTest, ASlashQuoteInTheSectionAddsAnEmptyQuoteWithTheCaretInIt) {
  std::vector<QList<PageBlock>> stored;
  PageBlocksInput input;
  input.blocks = Result<QList<PageBlock>>::success({testing::blockOf("t")});
  input.onChanged = [&stored](const QList<PageBlock>& blocks) {
    stored.push_back(blocks);
    return Status::success();
  };
  input.taskId = "task";
  input.newBlockId = testing::counterIds();
  PageBlocksSection section(container(), std::move(input));
  section.resize(420, 600);
  section.show();
  // A widget has key focus only in the active window, so without this line and the event pass
  // after it the hasFocus check below could fail.
  QApplication::setActiveWindow(&section);
  QCoreApplication::processEvents();

  auto* text = qobject_cast<TextEditor*>(section.card("t")->editor());
  ASSERT_NE(text, nullptr);
  QWidget* typing = text->field()->editor();
  ASSERT_TRUE(typing->hasFocus());  // the empty block took the focus
  QTest::keyClicks(typing, "Intro");
  QTest::keyClick(typing, Qt::Key_Return);
  QTest::keyClicks(typing, "/quo");
  QTest::keyClick(typing, Qt::Key_Return);

  // Typing may store several lists before the quote exists, so this waits for one with two blocks.
  // The empty check comes first because back() on an empty vector is undefined.
  ASSERT_TRUE(testing::pumpUntil([&] { return !stored.empty() && stored.back().size() == 2; }));
  // This refers into the vector, where a later push_back can move the elements. Read it before
  // pumping events again, as the checks here do.
  const QList<PageBlock>& page = stored.back();
  EXPECT_EQ(page.at(0).body, "Intro");
  EXPECT_EQ(page.at(1).kind, PageBlockKind::quote);
  EXPECT_TRUE(page.at(1).isEmpty());
  ASSERT_EQ(section.cards().size(), 2);
  auto* quote = qobject_cast<QuoteEditor*>(section.cards().at(1)->editor());
  ASSERT_NE(quote, nullptr);
  ASSERT_TRUE(testing::pumpUntil([&] { return quote->wordsField()->editor()->hasFocus(); }));
  EXPECT_EQ(text->field()->text(), "Intro");
}

TEST_F(TextBlockFlowTest, ASlashCommandInANestedTextBlockAddsTheBlockAtTheEndOfThePage) {
  std::vector<QList<PageBlock>> stored;
  PageBlocksInput input;
  input.blocks = Result<QList<PageBlock>>::success(
      {testing::frameOf("f", {testing::blockOf("b")}), testing::blockOf("c")});
  input.onChanged = [&stored](const QList<PageBlock>& blocks) {
    stored.push_back(blocks);
    return Status::success();
  };
  input.taskId = "task";
  input.newBlockId = testing::counterIds();
  PageBlocksSection section(container(), std::move(input));
  // The nested block's editor, as a group shows it, under the section's page contents.
  BlockEditorInput nested;
  nested.block = testing::blockOf("b");
  // The nested block has the same id as the one inside the frame, so its changes are written into
  // the section's tree, and from there they reach onChanged as a whole page.
  nested.onChanged = [&section](const PageBlock& block) { section.tree().replace(block); };
  nested.taskId = "task";
  TextEditor text(container(), nested, section.contents());
  // A typed edit after the text: the field reports "/quote" and its line break.
  text.field()->takeText("/quote\n");
  // A space and a backspace leave the text as it was but make the field see typing. flushPending
  // then delivers the edit at once, so the list is checked without pumping.
  QTest::keyClick(text.field()->editor(), Qt::Key_Space);
  QTest::keyClick(text.field()->editor(), Qt::Key_Backspace);
  text.field()->flushPending();
  ASSERT_FALSE(stored.empty());
  const QList<PageBlock>& page = stored.back();
  ASSERT_EQ(page.size(), 3);
  EXPECT_EQ(page.at(0).id, "f");
  EXPECT_EQ(page.at(0).children.at(0).body, "");
  EXPECT_EQ(page.at(1).id, "c");
  EXPECT_EQ(page.at(2).kind, PageBlockKind::quote);
}

}  // namespace
}  // namespace nolvex
