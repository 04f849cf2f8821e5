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

  ASSERT_TRUE(testing::pumpUntil([&] { return !stored.empty() && stored.back().size() == 2; }));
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

}  // namespace
}  // namespace nolvex
