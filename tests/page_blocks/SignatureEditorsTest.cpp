/*
 * Drives the drawn-signature pad with synthetic mouse events and checks the JSON stroke list it
 * reports, then checks how the signature line sets up its name field. An editor is built through
 * editorForBlock, placed in the fixture's window, and its onChanged calls are collected in
 * `reports`. Nothing feeds a report back by itself: a test plays the store by calling echo(), so
 * the order of drag() and echo() calls decides whether the pad meets a body as its own late report
 * or as a change from outside.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "core/Json.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/SignatureEditors.h"

namespace nolvex {
namespace {

class SignatureEditorsTest : public testing::AppFixture {
 protected:
  SignatureEditorsTest() {
    // The window owns this layout, and editorOf() needs it in place because it calls
    // window.layout().
    new QVBoxLayout(&window);
    window.resize(420, 240);
  }

  // The cast gives null when editorForBlock makes another type than Editor, so a test can assert
  // on the pointer to check the kind's mapping. The window is the parent and owns the editor.
  template <class Editor>
  Editor* editorOf(PageBlockKind kind, const QString& body = {}) {
    PageBlock block;
    block.id = QStringLiteral("s");
    block.kind = kind;
    block.body = body;
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reports.push_back(changed); };
    auto* editor = qobject_cast<Editor*>(editorForBlock(container(), input, &window));
    window.layout()->addWidget(editor);
    // The clear button's isVisible() can be true only while its window is shown.
    window.show();
    return editor;
  }

  // Presses at `from`, moves through `to`, and releases there.
  static void drag(QWidget* canvas, QPoint from, const QList<QPoint>& through, bool release = true) {
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    for (const QPoint& point : through) QTest::mouseMove(canvas, point);
    if (release) {
      // With an empty `through` the release lands on the pressed point, which is how a dot is
      // drawn.
      QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier,
                          through.isEmpty() ? from : through.back());
    }
  }

  // The pad's body as the store would hand it back.
  static void echo(SignaturePad* pad, const QString& body) {
    // Starting from the pad's present input keeps the id, kind and onChanged, so the body is the
    // one thing that differs.
    BlockEditorInput next = pad->input();
    next.block.body = body;
    pad->setInput(next);
  }

  QWidget window;
  std::vector<PageBlock> reports;
};

TEST_F(SignatureEditorsTest, ADragStoresOnePenStrokeInTheTextColour) {
  auto* pad = editorOf<SignaturePad>(PageBlockKind::signatureDrawn);
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->canvas()->size(), QSize(260, 90));
  EXPECT_EQ(pad->canvas()->cursor().shape(), Qt::CrossCursor);
  drag(pad->canvas(), QPoint(20, 40), {QPoint(30, 45), QPoint(40, 42)}, /*release=*/false);
  EXPECT_TRUE(reports.empty());  // nothing while drawing
  QTest::mouseRelease(pad->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 42));
  ASSERT_EQ(reports.size(), 1u);
  const Json stored = parseJson(reports.back().body);
  ASSERT_TRUE(stored.is_array());
  ASSERT_EQ(stored.size(), 1u);
  const Json& stroke = stored[0];
  // The press gives the first point and the two moves the others: (20,40), (30,45), (40,42). The
  // release at (40,42) adds no fourth.
  EXPECT_EQ(stroke["pts"].size(), 3u);
  EXPECT_EQ(stroke["pts"][0][0].get<double>(), 20.0);
  EXPECT_EQ(stroke["c"].get<quint32>(), container().read(themeColorsProvider).state().text);
  EXPECT_FALSE(stroke.contains("fl"));
  // Compared as text, because parsing would hide the key order and the spelling of whole numbers
  // as "2.0".
  EXPECT_TRUE(reports.back().body.contains(QStringLiteral("\"w\":2.0,\"t\":\"pen\"")));
  EXPECT_TRUE(reports.back().body.startsWith(QStringLiteral("[{\"pts\":[[20.0,40.0],")));
}

TEST_F(SignatureEditorsTest, ClearShowsOnlyWithStrokesAndEmptiesTheBody) {
  auto* pad = editorOf<SignaturePad>(PageBlockKind::signatureDrawn);
  EXPECT_FALSE(pad->clearButton()->isVisible());
  drag(pad->canvas(), QPoint(20, 40), {QPoint(30, 45)}, /*release=*/false);
  EXPECT_FALSE(pad->clearButton()->isVisible());  // during the first stroke
  QTest::mouseRelease(pad->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 45));
  EXPECT_TRUE(pad->clearButton()->isVisible());
  // Clearing reports an empty string, not an empty JSON array, and the button hides again without
  // any new input being set.
  pad->clearButton()->click();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().body, QString());
  EXPECT_TRUE(pad->canvas()->strokes().isEmpty());
  EXPECT_FALSE(pad->clearButton()->isVisible());
}

TEST_F(SignatureEditorsTest, ALateEchoDoesNotRemoveNewerStrokes) {
  auto* pad = editorOf<SignaturePad>(PageBlockKind::signatureDrawn);
  drag(pad->canvas(), QPoint(20, 40), {QPoint(30, 45)});
  const QString first = reports.back().body;
  drag(pad->canvas(), QPoint(60, 40), {QPoint(70, 45)});
  // The store answers with the one-stroke body after the pad already holds two. Taking it at face
  // value would drop the second stroke.
  echo(pad, first);
  EXPECT_EQ(pad->canvas()->strokes().size(), 2);
}

TEST_F(SignatureEditorsTest, AnUndoAfterTheEchoShowsAndTheNextStrokeBuildsOnIt) {
  auto* pad = editorOf<SignaturePad>(PageBlockKind::signatureDrawn);
  drag(pad->canvas(), QPoint(20, 40), {QPoint(30, 45)});
  const QString first = reports.back().body;
  echo(pad, first);
  drag(pad->canvas(), QPoint(60, 40), {QPoint(70, 45)});
  echo(pad, reports.back().body);
  // The same string as in the first echo, but the pad has since been handed its two-stroke body,
  // so this one is a real change and must be shown.
  echo(pad, first);  // the repository's undo of the second stroke
  EXPECT_EQ(pad->canvas()->strokes().size(), 1);
  drag(pad->canvas(), QPoint(100, 40), {QPoint(110, 45)});
  const Json stored = parseJson(reports.back().body);
  ASSERT_EQ(stored.size(), 2u);
  // The strokes began at x = 20, 60 and 100. The undo took out the one at 60, so the next report
  // must hold 20 and 100; a pad that kept its old list would report three.
  EXPECT_EQ(stored[0]["pts"][0][0].get<double>(), 20.0);
  EXPECT_EQ(stored[1]["pts"][0][0].get<double>(), 100.0);
}

TEST_F(SignatureEditorsTest, AnUnreadableBodyShowsAnEmptyPadThatTheFirstStrokeReplaces) {
  auto* pad = editorOf<SignaturePad>(PageBlockKind::signatureDrawn, QStringLiteral("{oops"));
  EXPECT_TRUE(pad->canvas()->strokes().isEmpty());
  // The new report must parse as a list of one stroke, so nothing of the unreadable text may be
  // carried into it.
  drag(pad->canvas(), QPoint(20, 40), {});
  ASSERT_FALSE(reports.empty());
  const Json stored = parseJson(reports.back().body);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["pts"].size(), 1u);  // a dot
  EXPECT_EQ(pad->nameField()->width(), 150);
}

TEST_F(SignatureEditorsTest, TheSignatureLineNamesTheSigner) {
  auto* line = editorOf<SignatureLine>(PageBlockKind::signature);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->nameField()->input().hint, QStringLiteral("Signature"));
  EXPECT_FALSE(line->nameField()->input().multiline);
  EXPECT_FALSE(line->nameField()->input().autofocus);
  EXPECT_LE(line->nameField()->width(), 200);
}

}  // namespace
}  // namespace nolvex
