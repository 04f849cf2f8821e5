/*
 * Tests the description editor on its own, with a save callback that fills a list and a save timer
 * moved by hand, so no test waits for real time. An edit starts a 400 ms wait, and the text is
 * written when the wait ends, or earlier when the field loses focus, the preview opens or the
 * editor is destroyed. The other tests cover what surrounds the text: the format handle published
 * while the field has focus, the mention bar, the word count, the history sheet, the border and
 * the height. Focus matters throughout, because a focused editor ignores text set from outside.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QTest>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "state/shell/EditorFocusCells.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"
#include "widgets/common/SaveTimer.h"
#include "widgets/common/dialog/DialogLayer.h"
#include "widgets/inspector/DescriptionBox.h"
#include "widgets/inspector/DescriptionEditor.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/VersionHistorySheet.h"

namespace nolvex {
namespace {

// A save timer moved by hand: advance(ms) fires what falls due.
class HandSaveTimer final : public SaveTimer {
 public:
  // The state sits outside the timer because the editor owns the timer. The test keeps its own
  // share and can move the time even after the editor is gone. A dueAt of -1 means that nothing is
  // waiting.
  struct Clock {
    int now = 0;
    int dueAt = -1;
    std::function<void()> fire;
    // The deadline is cleared and the callback moved out before it runs, so the callback may start
    // a new wait without having it wiped afterwards. One call fires at most once, however far it
    // moves the time.
    void advance(int ms) {
      now += ms;
      if (dueAt >= 0 && now >= dueAt) {
        dueAt = -1;
        auto f = std::move(fire);
        if (f) f();
      }
    }
  };
  explicit HandSaveTimer(std::shared_ptr<Clock> clock) : clock_(std::move(clock)) {}
  // Replaces a wait that is still running, so only the last start counts: started at 0 and again
  // at 399 with 400 ms, it fires at 799.
  void start(int ms, std::function<void()> fire) override {
    clock_->dueAt = clock_->now + ms;
    clock_->fire = std::move(fire);
  }
  // Drops the callback too, which releases whatever it had captured.
  void cancel() override {
    clock_->dueAt = -1;
    clock_->fire = nullptr;
  }
  bool pending() const override { return clock_->dueAt >= 0; }

 private:
  std::shared_ptr<Clock> clock_;
};

class DescriptionEditorTest : public testing::AppFixture {
 protected:
  // Editors made in one test share the clock and the list of saves, so a wait started by one
  // replaces the wait of the other. The fixture's members outlive an editor held by the test body,
  // which lets its destructor still write into the list.
  std::unique_ptr<DescriptionEditor> makeEditor(const QString& text, int page = 1) {
    return std::make_unique<DescriptionEditor>(
        container(), text, [this](const QString& saved) { saves.push_back(saved); },
        QStringLiteral("task-1"), page, std::make_unique<HandSaveTimer>(timer), &window);
  }
  // The field gets the focus only in an active window, so the window is shown and activated first.
  // Processing the events then lets the focus change take effect before a test types.
  void showAndFocus(DescriptionEditor& editor) {
    window.show();
    QApplication::setActiveWindow(&window);
    editor.field()->setFocus();
    QCoreApplication::processEvents();
  }
  void typeText(DescriptionEditor& editor, const QString& keys) {
    QTest::keyClicks(editor.field(), keys);
  }

  QWidget window;
  std::shared_ptr<HandSaveTimer::Clock> timer = std::make_shared<HandSaveTimer::Clock>();
  std::vector<QString> saves;
};

TEST_F(DescriptionEditorTest, ABurstOfTypingSavesOnce400msAfterItsLastKey) {
  auto editor = makeEditor(QString());
  showAndFocus(*editor);
  typeText(*editor, QStringLiteral("abc"));
  // One millisecond short of the wait, so nothing may be written yet.
  timer->advance(399);
  EXPECT_TRUE(saves.empty());
  typeText(*editor, QStringLiteral("d"));  // restarts the wait
  timer->advance(399);
  EXPECT_TRUE(saves.empty());
  // The "d" came at 399, so the wait ends at 799. The time stands at 798 before this step.
  timer->advance(1);
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("abcd")});
}

TEST_F(DescriptionEditorTest, ARestyleOfTheTextIsNoEditAndSavesNothing) {
  auto editor = makeEditor(QStringLiteral("# Plan\n- [ ] call **Sam**"));
  showAndFocus(*editor);
  MarkupLook look;
  look.accent = 0xFFE0306A;
  // A new look and a new font both touch how the document is drawn, but neither may start the save
  // wait.
  editor->setLook(look);
  QFont larger = editor->field()->font();
  larger.setPointSizeF(larger.pointSizeF() * 1.5);
  editor->field()->setFont(larger);
  QCoreApplication::processEvents();
  // Far beyond 400 ms, so a wait started by the restyling would have fired.
  timer->advance(1000);
  EXPECT_TRUE(saves.empty());
  // A real key still saves, which shows that the silence above was not a dead timer.
  typeText(*editor, QStringLiteral("!"));
  timer->advance(400);
  EXPECT_EQ(saves.size(), 1u);
}

TEST_F(DescriptionEditorTest, LeavingTheFieldWritesAPendingSaveAtOnceAndNothingOtherwise) {
  auto editor = makeEditor(QStringLiteral("x"));
  // Made before the window is shown, so that it appears with it and can take the focus.
  QLineEdit elsewhere(&window);
  showAndFocus(*editor);
  elsewhere.setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(saves.empty());  // nothing pending: nothing written

  editor->field()->setFocus();
  // Moves the caret behind the "x"; from the start of the text the key would give "yx".
  QTest::keyClick(editor->field(), Qt::Key_End);
  typeText(*editor, QStringLiteral("y"));
  timer->advance(100);
  elsewhere.setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("xy")});
  // Moves past the original deadline. Leaving the field has to end the wait as well as write, or
  // the same text would be saved twice.
  timer->advance(400);
  EXPECT_EQ(saves.size(), 1u);
}

TEST_F(DescriptionEditorTest, GoingAwayWritesThePendingText) {
  auto editor = makeEditor(QString());
  showAndFocus(*editor);
  typeText(*editor, QStringLiteral("note"));
  // The destructor itself has to write, since no time passes and no focus change is processed
  // after the typing.
  editor.reset();
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("note")});
}

TEST_F(DescriptionEditorTest, FormatOperationsKeepTheSelectionAndSave) {
  auto editor = makeEditor(QString());
  showAndFocus(*editor);
  // With nothing selected the markers go in as a pair and the caret lands between them, at 2 in
  // "****".
  editor->wrapSelection(QStringLiteral("**"));
  EXPECT_EQ(editor->text(), QStringLiteral("****"));
  EXPECT_EQ(editor->field()->textCursor().position(), 2);

  editor->setDescription(QStringLiteral("word"));  // focused: ignored
  EXPECT_EQ(editor->text(), QStringLiteral("****"));

  auto second = makeEditor(QStringLiteral("word"));
  QTextCursor cursor = second->field()->textCursor();
  cursor.setPosition(0);
  cursor.setPosition(4, QTextCursor::KeepAnchor);
  second->field()->setTextCursor(cursor);
  // The markers stay outside the selection, so "word" is still selected. A second call finds them
  // around it and takes them off again.
  second->wrapSelection(QStringLiteral("**"));
  EXPECT_EQ(second->text(), QStringLiteral("**word**"));
  EXPECT_EQ(second->field()->textCursor().selectedText(), QStringLiteral("word"));
  second->wrapSelection(QStringLiteral("**"));
  EXPECT_EQ(second->text(), QStringLiteral("word"));

  // Unfocused, an outside change is taken and drops the selection: Bold acts at the end.
  second->setDescription(QStringLiteral("call Sam"));
  EXPECT_EQ(second->text(), QStringLiteral("call Sam"));
  second->wrapSelection(QStringLiteral("**"));
  EXPECT_EQ(second->text(), QStringLiteral("call Sam****"));
  second->toggleLinePrefix(QStringLiteral("todo"));
  EXPECT_EQ(second->text(), QStringLiteral("- [ ] call Sam****"));
  // Ends the wait started by the last edit of the second editor. Only the newest save is compared,
  // because both editors write to the same list.
  timer->advance(400);
  EXPECT_EQ(saves.back(), QStringLiteral("- [ ] call Sam****"));
}

TEST_F(DescriptionEditorTest, FocusPublishesTheHandleAndOnlyItsOwnerReleasesIt) {
  auto first = makeEditor(QStringLiteral("one"));
  auto second = makeEditor(QStringLiteral("two"));
  window.setLayout(new QVBoxLayout);
  window.layout()->addWidget(first.get());
  window.layout()->addWidget(second.get());
  // Focus is what publishes the handle and records the task last written in.
  showAndFocus(*first);
  ASSERT_TRUE(container().read(descriptionFormatControllerProvider).has_value());
  ASSERT_TRUE(container().read(lastWritingFocusProvider).has_value());
  EXPECT_EQ(container().read(lastWritingFocusProvider)->target.blockId, QStringLiteral("task-1"));

  second->field()->setFocus();
  QCoreApplication::processEvents();
  const auto held = container().read(descriptionFormatControllerProvider);
  ASSERT_TRUE(held.has_value());
  // The handle has to act on the editor that took the focus last. Its caret is at 0 with nothing
  // selected, so the pair of "*" lands in front of "two".
  held->wrapSelection(QStringLiteral("*"));
  EXPECT_EQ(second->text(), QStringLiteral("**two"));
  EXPECT_EQ(first->text(), QStringLiteral("one"));

  first.reset();  // the first going away leaves the second's handle in place
  QCoreApplication::processEvents();
  EXPECT_TRUE(container().read(descriptionFormatControllerProvider).has_value());
  second.reset();
  QCoreApplication::processEvents();
  EXPECT_FALSE(container().read(descriptionFormatControllerProvider).has_value());
  EXPECT_FALSE(container().read(lastWritingFocusProvider).has_value());
}

TEST_F(DescriptionEditorTest, TypedSlashAtALineStartAsksForTheBlockPicker) {
  auto editor = makeEditor(QString());
  std::vector<qsizetype> asked;
  QObject::connect(editor.get(), &DescriptionEditor::slashTyped,
                   [&](qsizetype position) { asked.push_back(position); });
  showAndFocus(*editor);
  typeText(*editor, QStringLiteral("/"));
  typeText(*editor, QStringLiteral("a/"));
  QTest::keyClick(editor->field(), Qt::Key_Return);
  typeText(*editor, QStringLiteral("/"));
  // The text ends up as "/a/", a line break and "/". The slashes at 0 and 4 start a line, while
  // the one at 2 follows an "a" and asks for nothing.
  EXPECT_EQ(asked, (std::vector<qsizetype>{0, 4}));
}

TEST_F(DescriptionEditorTest, EscapeClosesTheMentionBarOnlyWhileItShows) {
  auto editor = makeEditor(QString());
  showAndFocus(*editor);
  typeText(*editor, QStringLiteral("see @ann"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(editor->shownMention().has_value());
  EXPECT_EQ(editor->shownMention()->query, QStringLiteral("ann"));
  QTest::keyClick(editor->field(), Qt::Key_Escape);
  EXPECT_FALSE(editor->shownMention().has_value());
  // The "e" only extends the mention that was closed with Escape, so the bar stays away.
  typeText(*editor, QStringLiteral("e"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(editor->shownMention().has_value());

  // In "see @anne" the mention starts at 4 and ends at 9. The token "@[Anne](t-7)" is 12
  // characters long, so the caret ends at 4 + 12 = 16.
  const NixoMention mention{4, QStringLiteral("anne"), 9};
  editor->linkTo(mention, QStringLiteral("Anne"), QStringLiteral("t-7"));
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->text(), QStringLiteral("see @[Anne](t-7)"));
  EXPECT_EQ(editor->field()->textCursor().position(), 16);
  EXPECT_FALSE(editor->shownMention().has_value());
}

TEST_F(DescriptionEditorTest, StripShowsTheCountHintTooltipsAndPreview) {
  auto editor = makeEditor(QString());
  EXPECT_EQ(editor->field()->placeholderText(),
            QStringLiteral("Add notes, context, links\u2026 (type / for blocks, [[ or @ to link)"));
  EXPECT_EQ(editor->linkButton()->toolTip(), QStringLiteral("Link another note (or type [[ or @)"));
  EXPECT_EQ(editor->previewButton()->toolTip(), QStringLiteral("Preview"));
  // isHidden() is asked here because the window is never shown in this test, which would make
  // isVisible() false in any case.
  EXPECT_TRUE(editor->wordCount()->isHidden());

  editor->setDescription(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
  EXPECT_EQ(editor->wordCount()->text(), QStringLiteral("12 words \u00B7 1 min read"));
  EXPECT_FALSE(editor->wordCount()->isHidden());

  // Blank text has no words, so the count goes away again and the preview falls back to its own
  // line of text.
  editor->setDescription(QStringLiteral("   "));
  EXPECT_TRUE(editor->wordCount()->isHidden());
  editor->setPreviewing(true);
  EXPECT_EQ(editor->preview()->toPlainText(), QStringLiteral("No description yet."));
  EXPECT_EQ(editor->previewButton()->toolTip(), QStringLiteral("Edit"));
  EXPECT_TRUE(editor->preview()->isReadOnly());
}

TEST_F(DescriptionEditorTest, PreviewHidesMarkersAndSavesWhatWasPending) {
  auto editor = makeEditor(QString());
  showAndFocus(*editor);
  typeText(*editor, QStringLiteral("**bold** and ==mark=="));
  // Switching to the preview writes at once, without the time being moved, and also gives up the
  // format handle and the focused border.
  editor->setPreviewing(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(saves, std::vector<QString>{QStringLiteral("**bold** and ==mark==")});
  EXPECT_EQ(editor->preview()->toPlainText(), QStringLiteral("bold and mark"));
  EXPECT_FALSE(container().read(descriptionFormatControllerProvider).has_value());
  EXPECT_FALSE(editor->box()->focused());
  editor->setPreviewing(false);
  EXPECT_EQ(editor->previewButton()->toolTip(), QStringLiteral("Preview"));
}

TEST_F(DescriptionEditorTest, HighlightingRestsWhileAnInputMethodComposes) {
  auto editor = makeEditor(QStringLiteral("**a**"));
  showAndFocus(*editor);
  // An event with composing text and no committed text is the middle of a composition, when the
  // highlighter must leave the document alone.
  QInputMethodEvent composing(QStringLiteral("ka"), {});
  QCoreApplication::sendEvent(editor->field(), &composing);
  EXPECT_FALSE(editor->highlighting());
  // Committed text with nothing left to compose ends the composition, and highlighting resumes.
  QInputMethodEvent committed;
  committed.setCommitString(QStringLiteral("\u304B"));
  QCoreApplication::sendEvent(editor->field(), &committed);
  EXPECT_TRUE(editor->highlighting());
  EXPECT_TRUE(editor->text().contains(QStringLiteral("\u304B")));
}

}  // namespace
}  // namespace nolvex

namespace nolvex {
namespace {

TEST_F(DescriptionEditorTest, TheHistoryButtonOpensTheEarlierVersionsOfThisPage) {
  // Page 2 is passed on so that the sheet's title can prove which page it was opened for.
  auto editor = makeEditor(QString(), 2);
  window.resize(480, 520);
  window.show();
  EXPECT_TRUE(editor->historyButton()->isVisible());
  EXPECT_EQ(editor->historyButton()->toolTip(), QStringLiteral("What this used to say"));
  EXPECT_TRUE(window.findChildren<VersionHistorySheet*>().isEmpty());
  editor->historyButton()->click();
  const QList<VersionHistorySheet*> sheets = window.findChildren<VersionHistorySheet*>();
  ASSERT_EQ(sheets.size(), 1);
  EXPECT_EQ(sheets.front()->title()->text(), QStringLiteral("Earlier versions \u00B7 page 2"));
  DialogLayer::of(sheets.front())->dismiss();
}

TEST_F(DescriptionEditorTest, FocusTurnsTheBorderToTheAccentAndTheCaretIsAccent) {
  auto editor = makeEditor(QStringLiteral("text"));
  MarkupLook look;
  look.accent = 0xFFE0306A;
  editor->setLook(look);
  EXPECT_EQ(editor->field()->caretColor(), look.accent);
  // Read before the field has the focus, to compare with the colour after the focus has left.
  const QRgb resting = editor->box()->borderColor();
  EXPECT_NE(resting, look.accent);
  QLineEdit elsewhere(&window);
  showAndFocus(*editor);
  EXPECT_EQ(editor->box()->borderColor(), look.accent);
  elsewhere.setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->box()->borderColor(), resting);
}

TEST_F(DescriptionEditorTest, TheFieldGrowsWithItsTextFromThreeLines) {
  auto editor = makeEditor(QString());
  window.setLayout(new QVBoxLayout);
  window.layout()->addWidget(editor.get());
  window.resize(360, 200);
  window.show();
  QCoreApplication::processEvents();
  const int empty = editor->field()->height();
  // An empty field already has room for three lines, so short texts do not change its height.
  EXPECT_GE(empty, editor->field()->fontMetrics().lineSpacing() * 3);
  editor->field()->setPlainText(QStringLiteral("one\ntwo"));
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->field()->height(), empty);  // under three lines: the least height
  QStringList lines;
  for (int i = 0; i < 12; ++i) lines << QStringLiteral("line %1").arg(i);
  editor->field()->setPlainText(lines.join(QLatin1Char('\n')));
  QCoreApplication::processEvents();
  // Twelve lines need about four times the room of three. Asking for three times leaves slack for
  // margins that do not grow with the text.
  EXPECT_GE(editor->field()->height(), empty * 3);
  EXPECT_FALSE(editor->field()->verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace nolvex
