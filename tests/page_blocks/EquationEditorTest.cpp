/*
 * Tests the equation editor, which shows its source in one of three ways: nothing extra when
 * blank, plain text when it does not parse, and a drawn formula when it does. The tests look at
 * which of the widgets is visible and then at its text, size or colour. Typing only reports a
 * changed block; the formula follows the block given through setInput, so a test has to pass the
 * new source back itself to see it drawn.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/common/MathView.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/EquationEditor.h"

namespace nolvex {
namespace {

class EquationEditorTest : public testing::AppFixture {
 protected:
  EquationEditorTest() {
    new QVBoxLayout(&window);
    // The wide formula test needs a bounded width to overflow.
    window.resize(420, 300);
  }

  EquationEditor* editorWith(const QString& body, const QString& caption = {}) {
    PageBlock block;
    block.id = QStringLiteral("eq");
    block.kind = PageBlockKind::equation;
    block.body = body;
    block.title = caption;
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reports.push_back(changed); };
    input.taskId = QStringLiteral("task-1");
    // Null if the factory returns another editor type; otherwise the window owns the result.
    auto* editor = qobject_cast<EquationEditor*>(editorForBlock(container(), input, &window));
    window.layout()->addWidget(editor);
    window.show();
    return editor;
  }

  QWidget window;
  std::vector<PageBlock> reports;
};

TEST_F(EquationEditorTest, ABlankSourceShowsOnlyTheSourceBoxAndTheCaption) {
  // Spaces and a line break alone count as blank, so neither the formula nor the fallback text
  // appears.
  EquationEditor* editor = editorWith(QStringLiteral("  \n "));
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->formulaArea()->isVisible());
  EXPECT_FALSE(editor->fallback()->isVisible());
  EXPECT_TRUE(editor->sourceField()->isVisible());
  EXPECT_TRUE(editor->captionField()->isVisible());
  EXPECT_EQ(editor->sourceField()->input().hint, QStringLiteral("TeX, e.g. E = mc^2 or \\frac{a}{b}"));
  EXPECT_EQ(editor->captionField()->input().hint, QStringLiteral("caption (optional)"));
  EXPECT_EQ(editor->captionField()->height(), 22);
  EXPECT_TRUE(editor->sourceField()->input().multiline);
  EXPECT_FALSE(editor->sourceField()->target().has_value());
  EXPECT_EQ(editor->sourceField()->input().style.size, 12);
  EXPECT_EQ(editor->sourceField()->input().style.lineHeight, 1.4);
  EXPECT_EQ(editor->sourceField()->input().style.families.front(), QStringLiteral("monospace"));
}

TEST_F(EquationEditorTest, AnUnparsableSourceShowsAsPlainMutedMonospacedText) {
  // The fraction lacks its second argument, so it cannot be parsed. The fallback shows the source
  // without the blanks around it.
  EquationEditor* editor = editorWith(QStringLiteral("  \\frac{a} "));
  EXPECT_FALSE(editor->formulaArea()->isVisible());
  ASSERT_TRUE(editor->fallback()->isVisible());
  EXPECT_EQ(editor->fallback()->text(), QStringLiteral("\\frac{a}"));
  // Left to itself a QLabel guesses the format and could render a source with tags as rich text.
  EXPECT_EQ(editor->fallback()->textFormat(), Qt::PlainText);
  EXPECT_EQ(editor->fallback()->font().families().front(), QStringLiteral("monospace"));
  EXPECT_EQ(editor->fallback()->font().pixelSize(), 12);
  // Read from the current theme, so the check does not depend on a fixed colour value.
  const QRgb muted = container().read(themeColorsProvider).state().textMuted;
  EXPECT_EQ(editor->fallback()->palette().color(QPalette::WindowText).rgba(), muted);
}

TEST_F(EquationEditorTest, AParsableSourceIsDrawnAndFollowsTheStoredSource) {
  EquationEditor* editor = editorWith(QStringLiteral("E = mc^2"));
  ASSERT_TRUE(editor->formulaArea()->isVisible());
  EXPECT_FALSE(editor->fallback()->isVisible());
  EXPECT_TRUE(editor->formula()->parsed());
  EXPECT_EQ(editor->formula()->source(), QStringLiteral("E = mc^2"));
  // The area is exactly as tall as the formula, which leaves nothing to scroll vertically; the
  // widget around it adds 12 pixels.
  EXPECT_EQ(editor->formulaArea()->height(), editor->formula()->height());
  EXPECT_EQ(editor->formulaArea()->parentWidget()->height(), editor->formula()->height() + 12);

  // Typing reports the new source; the formula changes only when the stored block comes back.
  editor->sourceField()->editor()->setFocus();
  // Moves the cursor behind the existing source, so the typed characters are appended.
  QTest::keyClick(editor->sourceField()->editor(), Qt::Key_End);
  QTest::keyClicks(editor->sourceField()->editor(), QStringLiteral("+1"));
  editor->sourceField()->flushPending();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().body, QStringLiteral("E = mc^2+1"));
  EXPECT_EQ(editor->formula()->source(), QStringLiteral("E = mc^2"));
  // Starts from the editor's current input to keep the id, task and callback, and exchanges only
  // the body.
  BlockEditorInput next = editor->input();
  next.block.body = QStringLiteral("\\frac{a}");
  editor->setInput(next);
  EXPECT_FALSE(editor->formulaArea()->isVisible());
  EXPECT_TRUE(editor->fallback()->isVisible());
  // Goes back from the fallback to a formula, so the switch is checked in both directions.
  next.block.body = QStringLiteral("\\sum_{i=1}^{n} i");
  editor->setInput(next);
  EXPECT_TRUE(editor->formulaArea()->isVisible());
  EXPECT_EQ(editor->formula()->source(), QStringLiteral("\\sum_{i=1}^{n} i"));
}

TEST_F(EquationEditorTest, AWideFormulaScrollsSideways) {
  // Sixty times "x + " and a final x make a sum of 61 terms that still parses; without the last x
  // it would end in an open plus.
  EquationEditor* editor = editorWith(QStringLiteral("x + ").repeated(60) + QStringLiteral("x"));
  // Lets pending layout events run, so the widths compared below are the final ones.
  QTest::qWait(0);
  EXPECT_GT(editor->formula()->width(), editor->formulaArea()->viewport()->width());
  // The long formula must scroll inside its area and not push the editor wider than the window.
  EXPECT_LE(editor->width(), window.width());
}

TEST_F(EquationEditorTest, TheCaptionReportsTheTitle) {
  EquationEditor* editor = editorWith(QStringLiteral("x"), QStringLiteral("Area"));
  editor->captionField()->editor()->setFocus();
  QTest::keyClick(editor->captionField()->editor(), Qt::Key_End);
  QTest::keyClicks(editor->captionField()->editor(), QStringLiteral("s"));
  editor->captionField()->flushPending();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().title, QStringLiteral("Areas"));
  // The caption is stored as the title, and editing it leaves the source as it was.
  EXPECT_EQ(reports.back().body, QStringLiteral("x"));
}

}  // namespace
}  // namespace nolvex
