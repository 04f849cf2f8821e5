/*
 * Checks the editors of the text-like blocks: their fields and hints, what they report after
 * typing, and the slash commands of the text editor. Keys go to a field's inner editor, and
 * flushPending() then forces the save that would otherwise wait for a pause, so the report can be
 * read from `reports` at once. A slash command has a second way out: the new block goes to the
 * insert callback of the PageContents around the editor, which SlashHost records. The body and the
 * inserted block are therefore checked separately.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "models/page/PageBlockFactory.h"
#include "support/AppFixture.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BoxedTextEditors.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/HeadingEditors.h"
#include "widgets/inspector/pageblocks/LayoutBlocks.h"
#include "widgets/inspector/pageblocks/PageContents.h"
#include "widgets/inspector/pageblocks/TextEditor.h"

namespace nolvex {
namespace {

// Everything but the id and kind keeps its default, so the block counts as empty, which decides
// whether a field asks for the focus.
PageBlock textBlockWith(PageBlockKind kind, const QString& id) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  return block;
}

// Every editor made through inputOf() reports into the same `reports` list, so a test that tries
// several editors in turn clears it in between.
class TextBlockEditorsTest : public testing::AppFixture {
 protected:
  TextBlockEditorsTest() { new QVBoxLayout(&window); }

  BlockEditorInput inputOf(const PageBlock& block) {
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reports.push_back(changed); };
    input.taskId = QStringLiteral("task-1");
    input.page = 1;
    return input;
  }
  // The editor of the block's kind, placed under parent (the window by default).
  QWidget* editorFor(const PageBlock& block, QWidget* parent = nullptr) {
    // The parent matters for more than placement: a text editor made under a PageContents can
    // insert blocks after itself, and one directly in the window cannot.
    QWidget* host = parent ? parent : &window;
    QWidget* editor = editorForBlock(container(), inputOf(block), host);
    // A null editor or a host without a layout is passed over, so callers check the returned
    // pointer themselves.
    if (editor && host->layout()) host->layout()->addWidget(editor);
    return editor;
  }
  void show() {
    window.show();
    // Keyboard focus goes to widgets of the active window, so the window is activated before a
    // test types. The events are processed to let that take effect.
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
  }
  // Does not move the cursor. In a field with text that was not touched before, the keys land in
  // front: "s" typed into "Plan" gives "sPlan".
  void typeInto(BlockField* field, const QString& keys) {
    field->editor()->setFocus();
    QTest::keyClicks(field->editor(), keys);
  }

  QWidget window;
  std::vector<PageBlock> reports;
};

TEST_F(TextBlockEditorsTest, EachTextKindHasItsEditorAndHints) {
  struct Case {
    PageBlockKind kind;
    // In the order findChildren() returns the fields, so a heading lists its title before its
    // body.
    QStringList hints;
  };
  const std::vector<Case> cases{
      {PageBlockKind::heading,
       {QStringLiteral("Title"), QStringLiteral("What this section is about\u2026")}},
      {PageBlockKind::subtitle, {QStringLiteral("A line about it\u2026")}},
      {PageBlockKind::text,
       {QStringLiteral("Write\u2026  (**bold**, *italic*, - list, - [ ] to-do, > quote)")}},
      {PageBlockKind::callout, {QStringLiteral("the thing not to forget\u2026")}},
      {PageBlockKind::quote,
       {QStringLiteral("quoted\u2026"), QStringLiteral("\u2014 who said it")}},
  };
  for (const Case& c : cases) {
    QWidget* editor = editorFor(textBlockWith(c.kind, QStringLiteral("b")));
    ASSERT_NE(editor, nullptr);
    QStringList hints;
    for (BlockField* field : editor->findChildren<BlockField*>()) hints << field->input().hint;
    EXPECT_EQ(hints, c.hints);
    // Removed before the next kind is tried, so that a single editor stands in the window at a
    // time.
    delete editor;
  }
  EXPECT_NE(qobject_cast<DividerBlock*>(
                editorFor(textBlockWith(PageBlockKind::divider, QStringLiteral("d")))),
            nullptr);
  EXPECT_NE(qobject_cast<SpacerBlock*>(
                editorFor(textBlockWith(PageBlockKind::spacer, QStringLiteral("s")))),
            nullptr);
}

TEST_F(TextBlockEditorsTest, AFieldTakesTheFocusExactlyWhenTheBlockIsEmptyAndTargetsAsListed) {
  PageBlock empty = textBlockWith(PageBlockKind::heading, QStringLiteral("h"));
  auto* heading = qobject_cast<HeadingEditor*>(editorFor(empty));
  ASSERT_NE(heading, nullptr);
  // Of the two fields of an empty heading, the title alone asks for the focus; if both did, the
  // last to ask would win.
  EXPECT_TRUE(heading->titleField()->input().autofocus);
  EXPECT_FALSE(heading->titleField()->target().has_value());
  EXPECT_FALSE(heading->bodyField()->input().autofocus);
  ASSERT_TRUE(heading->bodyField()->target().has_value());
  // The target holds the task, the page and the block id, taken from the input that inputOf()
  // fills in. The single-line title has no target.
  EXPECT_EQ(*heading->bodyField()->target(),
            (WritingTarget{QStringLiteral("task-1"), 1, QStringLiteral("h")}));
  EXPECT_FALSE(heading->titleField()->input().multiline);
  EXPECT_TRUE(heading->bodyField()->input().multiline);

  PageBlock filled = empty;
  // One filled field is enough to make the block no longer empty, so opening it must not take the
  // focus.
  filled.title = QStringLiteral("Plan");
  auto* kept = qobject_cast<HeadingEditor*>(editorFor(filled));
  EXPECT_FALSE(kept->titleField()->input().autofocus);

  auto* quote = qobject_cast<QuoteEditor*>(
      editorFor(textBlockWith(PageBlockKind::quote, QStringLiteral("q"))));
  EXPECT_TRUE(quote->wordsField()->input().autofocus);
  EXPECT_TRUE(quote->wordsField()->target().has_value());
  EXPECT_FALSE(quote->sourceField()->target().has_value());
  EXPECT_FALSE(quote->sourceField()->input().multiline);
}

TEST_F(TextBlockEditorsTest, AnEditReportsTheBlockWithOnlyThatFieldReplaced) {
  PageBlock block = textBlockWith(PageBlockKind::heading, QStringLiteral("h"));
  block.title = QStringLiteral("Plan");
  block.body = QStringLiteral("old");
  // Not shown in any field of the heading, so it proves that an edit carries the untouched parts
  // of the block along.
  block.hidden = true;
  auto* heading = qobject_cast<HeadingEditor*>(editorFor(block));
  show();
  typeInto(heading->titleField(), QStringLiteral("s"));
  heading->titleField()->flushPending();
  typeInto(heading->bodyField(), QStringLiteral("!"));
  heading->bodyField()->flushPending();
  // One report per flushed field, in the order of the flushes.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].title, QStringLiteral("sPlan"));
  EXPECT_EQ(reports[0].body, QStringLiteral("old"));
  EXPECT_TRUE(reports[0].hidden);
  // The second edit builds on the first, before any new input arrived.
  EXPECT_EQ(reports[1].title, QStringLiteral("sPlan"));
  EXPECT_EQ(reports[1].body, QStringLiteral("!old"));
  EXPECT_EQ(reports[1].id, QStringLiteral("h"));
  EXPECT_EQ(reports[1].kind, PageBlockKind::heading);
}

TEST_F(TextBlockEditorsTest, RemovingAnEditorWritesItsPendingEdit) {
  auto* quote = qobject_cast<QuoteEditor*>(
      editorFor(textBlockWith(PageBlockKind::quote, QStringLiteral("q"))));
  show();
  typeInto(quote->sourceField(), QStringLiteral("Ada"));
  // No flush comes first: the editor's removal itself has to save the typed text.
  delete quote;
  ASSERT_EQ(reports.size(), 1u);
  // The quote keeps who said it in the block's title.
  EXPECT_EQ(reports[0].title, QStringLiteral("Ada"));
}

// Stands in for the page around a text editor and records what a slash command asks to insert. The
// contents are a child of the window yet a member here, so the host has to go before the window
// does. That holds while it is a local of the test, as the fixture outlives it.
class SlashHost {
 public:
  // The callback captures `this`, so the host must stay where it was made. Without `offersInsert`
  // the callback is an empty function, which is how the contents say that blocks cannot be
  // inserted.
  explicit SlashHost(QWidget* window, bool offersInsert = true)
      : contents(offersInsert
                     ? PageContents::InsertAfter([this](const QString& id, const PageBlock& block) {
                         inserted.push_back({id, block});
                       })
                     : PageContents::InsertAfter(),
                 window) {
    new QVBoxLayout(&contents);
    window->layout()->addWidget(&contents);
  }
  PageContents contents;
  // Pairs the id of the block to insert after with the new block.
  std::vector<std::pair<QString, PageBlock>> inserted;
};

TEST_F(TextBlockEditorsTest, AFinishedSlashCommandInsertsAfterTheBlockAndKeepsTheBodyBeforeIt) {
  SlashHost host(&window);
  auto* text = qobject_cast<TextEditor*>(
      editorFor(textBlockWith(PageBlockKind::text, QStringLiteral("t")), &host.contents));
  ASSERT_NE(text, nullptr);
  show();
  typeInto(text->field(), QStringLiteral("Intro"));
  QTest::keyClick(text->field()->editor(), Qt::Key_Return);
  // The start of the word is enough: "/quo" resolves to the quote.
  QTest::keyClicks(text->field()->editor(), QStringLiteral("/quo"));
  QTest::keyClick(text->field()->editor(), Qt::Key_Return);
  text->field()->flushPending();
  ASSERT_EQ(reports.size(), 1u);
  // The line break typed before the command goes together with the command's line, so the body is
  // "Intro" and not "Intro\n".
  EXPECT_EQ(reports[0].body, QStringLiteral("Intro"));
  ASSERT_EQ(host.inserted.size(), 1u);
  EXPECT_EQ(host.inserted[0].first, QStringLiteral("t"));
  // The new block comes after "t" and is empty, as nothing of the typed text moves into it.
  EXPECT_EQ(host.inserted[0].second.kind, PageBlockKind::quote);
  EXPECT_TRUE(host.inserted[0].second.isEmpty());
  // The field itself must lose the command as well, or the next save would bring "/quo" back.
  EXPECT_EQ(text->field()->text(), QStringLiteral("Intro"));
}

TEST_F(TextBlockEditorsTest, ASlashWordNamingNoKindOrAHostWithoutInsertKeepsTheTextAsTyped) {
  SlashHost host(&window);
  auto* text = qobject_cast<TextEditor*>(
      editorFor(textBlockWith(PageBlockKind::text, QStringLiteral("t")), &host.contents));
  show();
  typeInto(text->field(), QStringLiteral("/zzz"));
  QTest::keyClick(text->field()->editor(), Qt::Key_Return);
  text->field()->flushPending();
  ASSERT_EQ(reports.size(), 1u);
  // The word names no kind, so Return keeps its plain meaning and adds a line break after the
  // text.
  EXPECT_EQ(reports[0].body, QStringLiteral("/zzz\n"));
  EXPECT_TRUE(host.inserted.empty());

  // Cleared so that the count of one below speaks for this case alone.
  reports.clear();
  // "/quote" does name a kind, so here it is the empty callback that keeps the text as typed.
  SlashHost without(&window, /*offersInsert=*/false);
  auto* bare = qobject_cast<TextEditor*>(
      editorFor(textBlockWith(PageBlockKind::text, QStringLiteral("u")), &without.contents));
  typeInto(bare->field(), QStringLiteral("/quote"));
  QTest::keyClick(bare->field()->editor(), Qt::Key_Return);
  bare->field()->flushPending();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].body, QStringLiteral("/quote\n"));

  reports.clear();
  // The third case has no PageContents around the editor at all, since it is placed directly in
  // the window. Its command must stay as text too.
  auto* loose =
      qobject_cast<TextEditor*>(editorFor(textBlockWith(PageBlockKind::text, QStringLiteral("v"))));
  typeInto(loose->field(), QStringLiteral("/quote"));
  QTest::keyClick(loose->field()->editor(), Qt::Key_Return);
  loose->field()->flushPending();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].body, QStringLiteral("/quote\n"));
}

TEST_F(TextBlockEditorsTest, ASlashTableStartsWithThreeColumnsAndTwoRows) {
  SlashHost host(&window);
  auto* text = qobject_cast<TextEditor*>(
      editorFor(textBlockWith(PageBlockKind::text, QStringLiteral("t")), &host.contents));
  show();
  typeInto(text->field(), QStringLiteral("/table"));
  QTest::keyClick(text->field()->editor(), Qt::Key_Return);
  text->field()->flushPending();
  ASSERT_EQ(host.inserted.size(), 1u);
  EXPECT_EQ(host.inserted[0].second.kind, PageBlockKind::table);
  // The table comes with its grid already made. One without cells would show nothing in the table
  // editor, not even the button that adds a row.
  EXPECT_EQ(host.inserted[0].second.columnCount(), 3);
  EXPECT_EQ(host.inserted[0].second.rowCount(), 2);
}

TEST_F(TextBlockEditorsTest, TheSpacerIsAsHighAsItsSpace) {
  PageBlock spacer = textBlockWith(PageBlockKind::spacer, QStringLiteral("s"));
  spacer.space = 48;
  auto* view = qobject_cast<SpacerBlock*>(editorFor(spacer));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->height(), 48);
  spacer.space = 4;
  // Updates the existing view with the changed block, so the height has to follow a new input and
  // not just the first one. The small value of 4 is taken as it is, without a larger minimum.
  refreshBlockView(view, inputOf(spacer));
  EXPECT_EQ(view->height(), 4);
}

}  // namespace
}  // namespace nolvex
