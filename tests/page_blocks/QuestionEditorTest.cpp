/*
 * Checks the editor for question blocks, whose answer part changes with the question's type: a
 * text field, a yes and no pair, or a list of options with marks. The fixture builds a shown
 * editor over one block and collects each changed block it reports. Tests click or type, then
 * compare the latest report with what the editor displays. An answer to pick one or to yes and no
 * lives in the block's body, matched by its text, while pick any keeps a flag on each check, so
 * both survive a change of type.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "core/cells/Container.h"
#include "page_blocks/BlockTreeFixture.h"
#include "support/AppFixture.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/QuestionEditor.h"

namespace nolvex {
namespace {

PageBlock questionOf(QuestionType type) {
  PageBlock block = testing::blockOf("q", PageBlockKind::question);
  block.title = "Which one?";
  block.question = type;
  return block;
}

// Setting the text leaves the change pending in the field; flushing reports it at once, so the
// caller can read the result on the next line.
void questionTyped(BlockField* field, const QString& text) {
  field->editor()->setPlainText(text);
  field->flushPending();
}

class QuestionEditorTest : public testing::AppFixture {
 protected:
  BlockEditorInput inputFor(const PageBlock& block) {
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reported.push_back(changed); };
    input.taskId = "task";
    return input;
  }
  // Shows the editor and processes events so that the layout has run; the spacing check on the yes
  // and no buttons depends on real positions.
  std::unique_ptr<QuestionEditor> editorFor(const PageBlock& block) {
    auto made = std::make_unique<QuestionEditor>(container(), inputFor(block));
    made->resize(400, 300);
    made->show();
    QApplication::processEvents();
    return made;
  }
  // Gives one flag per option row, in row order, so a single comparison covers both the marks and
  // the number of rows.
  std::vector<bool> marks(QuestionEditor& editor) {
    std::vector<bool> chosen;
    for (const QuestionOptions::Row& row : editor.options()->rows()) {
      chosen.push_back(row.mark->chosen());
    }
    return chosen;
  }

  std::vector<PageBlock> reported;
};

TEST_F(QuestionEditorTest, TheQuestionAndEachTextAnswerHaveTheirHintsAndKeepAnyText) {
  const std::vector<std::pair<QuestionType, QString>> table{
      {QuestionType::text, "Answer\u2026"},
      {QuestionType::longText, "Write the answer\u2026"},
      {QuestionType::number, "A number\u2026"},
      {QuestionType::date, "A date\u2026"}};
  for (const auto& [type, hint] : table) {
    SCOPED_TRACE(QuestionTypeX::name(type).toStdString());
    auto editor = editorFor(questionOf(type));
    EXPECT_EQ(editor->questionField()->input().hint, "Ask something\u2026");
    EXPECT_TRUE(editor->questionField()->input().multiline);
    EXPECT_FALSE(editor->questionField()->input().liveMarkup);
    EXPECT_FALSE(editor->questionField()->target());
    ASSERT_TRUE(editor->answerField());
    EXPECT_EQ(editor->answerField()->input().hint, hint);
    // Of the four text types, long text alone gets a field of several lines.
    EXPECT_EQ(editor->answerField()->input().multiline, type == QuestionType::longText);
    EXPECT_FALSE(editor->answerField()->input().autofocus);
    EXPECT_FALSE(editor->options());
  }
  // A number answer is stored as typed.
  auto editor = editorFor(questionOf(QuestionType::number));
  // Text that is no number is kept as it is, without being checked or cut down to 12.
  questionTyped(editor->answerField(), "12 apples");
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back().body, "12 apples");
  EXPECT_EQ(reported.back().question, QuestionType::number);
  // Only a question without a title takes the focus.
  PageBlock blank = questionOf(QuestionType::text);
  // A title of spaces counts as missing.
  blank.title = " ";
  EXPECT_TRUE(editorFor(blank)->questionField()->input().autofocus);
  EXPECT_FALSE(editor->questionField()->input().autofocus);
}

TEST_F(QuestionEditorTest, AnUnknownStoredTypeEditsAsAShortAnswer) {
  Json stored = Json::parse(R"({"id":"q","k":"question","t":"Why?","qt":"essay"})");
  const auto read = PageBlock::fromJson(stored);
  // Two layers are checked: the read succeeded, and it produced a block. An unknown type is
  // therefore no read error, and the block is kept.
  ASSERT_TRUE(read.ok() && read.value());
  auto editor = editorFor(*read.value());
  ASSERT_TRUE(editor->answerField());
  EXPECT_EQ(editor->answerField()->input().hint, "Answer\u2026");
}

TEST_F(QuestionEditorTest, YesAndNoMarkTheTrimmedAnswerAndAClickOnTheChosenOneClearsIt) {
  PageBlock block = questionOf(QuestionType::yesNo);
  block.body = " yes ";
  auto editor = editorFor(block);
  ASSERT_TRUE(editor->yesButton() && editor->noButton());
  EXPECT_EQ(editor->yesButton()->text(), "Yes");
  EXPECT_EQ(editor->noButton()->text(), "No");
  EXPECT_TRUE(editor->yesButton()->compact());
  // QRect::right() is the last column inside the button, hence the extra 1. With yes at 0 and 50
  // wide, right() is 49, and no at x 58 gives 58 - 49 - 1 = 8.
  EXPECT_EQ(editor->noButton()->x() - editor->yesButton()->geometry().right() - 1, 8);
  EXPECT_EQ(editor->yesButton()->glyph(), "radio_button_checked");
  EXPECT_EQ(editor->noButton()->glyph(), "radio_button_unchecked");
  // Yes is already chosen, so the click empties the answer instead of storing "yes" again.
  editor->yesButton()->click();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported.back().body, "");
  EXPECT_EQ(editor->yesButton()->glyph(), "radio_button_unchecked");
  editor->noButton()->click();
  EXPECT_EQ(reported.back().body, "no");
  EXPECT_EQ(editor->noButton()->glyph(), "radio_button_checked");
}

TEST_F(QuestionEditorTest, PickOneMarksEveryOptionOfTheAnswersTextAndEitherClickClearsIt) {
  PageBlock block = questionOf(QuestionType::choice);
  block.links = {"Tea", " Tea ", "Coffee", "  "};
  block.body = "Tea";
  auto editor = editorFor(block);
  ASSERT_TRUE(editor->options());
  // Options are compared after trimming, so "Tea" and " Tea " both match the answer. The choice is
  // kept as text and not as a row number, which is why duplicates are marked together.
  EXPECT_EQ(marks(*editor), (std::vector<bool>{true, true, false, false}));
  const auto& rows = editor->options()->rows();
  EXPECT_EQ(rows[0].mark->toolTip(), "Clear this answer");
  EXPECT_EQ(rows[2].mark->toolTip(), "Choose this option");
  EXPECT_EQ(rows[0].mark->shape(), OptionMark::Shape::radio);
  EXPECT_EQ(rows[0].field->objectName(), "option-0");
  EXPECT_EQ(rows[0].field->input().hint, "Option\u2026");
  EXPECT_EQ(rows[0].remove->toolTip(), "Remove this option");
  // Clicking the duplicate clears the shared answer, and both marks go out.
  rows[1].mark->click();
  EXPECT_EQ(reported.back().body, "");
  EXPECT_EQ(marks(*editor), (std::vector<bool>{false, false, false, false}));
  rows[2].mark->click();
  EXPECT_EQ(reported.back().body, "Coffee");
  // A blank option can be clicked but never shows as chosen.
  rows[3].mark->click();
  EXPECT_EQ(marks(*editor), (std::vector<bool>{false, false, false, false}));
}

TEST_F(QuestionEditorTest, RemovingTheChosenOptionKeepsTheAnswerAndAddingMarksNothing) {
  PageBlock block = questionOf(QuestionType::choice);
  block.links = {"Tea", "Coffee"};
  block.body = "Coffee";
  auto editor = editorFor(block);
  editor->options()->rows()[1].remove->click();
  EXPECT_EQ(reported.back().links, QStringList{"Tea"});
  // The answer outlives its option: "Coffee" stays in the body with no row left to mark.
  EXPECT_EQ(reported.back().body, "Coffee");
  EXPECT_EQ(marks(*editor), (std::vector<bool>{false}));
  editor->options()->addButton()->click();
  EXPECT_EQ(reported.back().links, (QStringList{"Tea", ""}));
  // The added option is blank and does not match the kept answer, so no row is marked.
  EXPECT_EQ(marks(*editor), (std::vector<bool>{false, false}));
  // Editing an option's text leaves the answer alone.
  questionTyped(editor->options()->rows()[0].field, "Green tea");
  EXPECT_EQ(reported.back().links, (QStringList{"Green tea", ""}));
  EXPECT_EQ(reported.back().body, "Coffee");
}

TEST_F(QuestionEditorTest, PickAnyFlipsOneCheckAndWithoutChecksShowsOnlyTheOptionButton) {
  auto empty = editorFor(questionOf(QuestionType::checkboxes));
  ASSERT_TRUE(empty->options());
  EXPECT_TRUE(empty->options()->rows().isEmpty());
  EXPECT_EQ(empty->options()->addButton()->text(), "Option");

  PageBlock block = questionOf(QuestionType::checkboxes);
  block.checks = {{"Milk", true}, {"Sugar", false}};
  auto editor = editorFor(block);
  const auto& rows = editor->options()->rows();
  EXPECT_EQ(rows[0].mark->shape(), OptionMark::Shape::box);
  EXPECT_EQ(rows[0].mark->toolTip(), "Mark not chosen");
  EXPECT_EQ(rows[1].mark->toolTip(), "Mark chosen");
  // Flips the second check alone; unlike pick one, the first stays chosen.
  rows[1].mark->click();
  ASSERT_EQ(reported.back().checks.size(), 2);
  EXPECT_TRUE(reported.back().checks[0].done);
  EXPECT_TRUE(reported.back().checks[1].done);
  editor->options()->addButton()->click();
  ASSERT_EQ(reported.back().checks.size(), 3);
  EXPECT_EQ(reported.back().checks[2].text, "");
  EXPECT_FALSE(reported.back().checks[2].done);
  editor->options()->rows()[0].remove->click();
  // Three checks less Milk leaves Sugar and the blank one, with Sugar now first.
  ASSERT_EQ(reported.back().checks.size(), 2);
  EXPECT_EQ(reported.back().checks[0].text, "Sugar");
}

TEST_F(QuestionEditorTest, SwitchingTypesKeepsTheOtherTypesAnswersStored) {
  PageBlock block = questionOf(QuestionType::choice);
  block.links = {"Tea", "Coffee"};
  block.body = "Tea";
  auto editor = editorFor(block);
  PageBlock any = block;
  any.question = QuestionType::checkboxes;
  editor->setInput(inputFor(any));
  // Pick any reads the checks, which are empty here; the two links stay in the block unseen and
  // return when the type is switched back.
  EXPECT_TRUE(editor->options()->rows().isEmpty());
  PageBlock back = any;
  back.question = QuestionType::choice;
  editor->setInput(inputFor(back));
  EXPECT_EQ(editor->options()->rows().size(), 2);
  EXPECT_EQ(marks(*editor), (std::vector<bool>{true, false}));
  // The answer as yes or no only when it spells one.
  PageBlock yesNo = back;
  yesNo.question = QuestionType::yesNo;
  editor->setInput(inputFor(yesNo));
  // The body still says "Tea", which is neither yes nor no, so both buttons stay unmarked.
  EXPECT_EQ(editor->yesButton()->glyph(), "radio_button_unchecked");
  EXPECT_EQ(editor->noButton()->glyph(), "radio_button_unchecked");
  // Taking new input must not count as an edit, or merely switching types would cause a store.
  EXPECT_TRUE(reported.empty());
}

TEST_F(QuestionEditorTest, EditorForBlockMakesTheQuestionEditor) {
  QWidget parent;
  EXPECT_TRUE(qobject_cast<QuestionEditor*>(
      editorForBlock(container(), inputFor(questionOf(QuestionType::text)), &parent)));
}

}  // namespace
}  // namespace nolvex
