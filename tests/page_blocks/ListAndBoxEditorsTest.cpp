/*
 * Drives the checklist, line list, code and contents editors through their own buttons, fields and
 * rows. Each editor is made by editorForBlock, the call that picks an editor by kind, and is
 * placed in a window owned by the fixture. Changes arrive as whole blocks in `reports`, newest
 * last, while the rows are read directly to see that the editor also updated itself. The contents
 * tests add a host that holds the page's blocks, which the contents editor lists from.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "support/AppFixture.h"
#include "support/RecordingClipboard.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/BlockListParts.h"
#include "widgets/inspector/pageblocks/CodeEditor.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/ListBlockEditors.h"
#include "widgets/inspector/pageblocks/PageContents.h"
#include "widgets/inspector/pageblocks/TableOfContentsEditor.h"

namespace nolvex {
namespace {

// Sets only the id and kind; each test fills the one field its kind reads, such as `checks`,
// `links` or `body`.
PageBlock listBlockOf(PageBlockKind kind, const QString& id) {
  PageBlock block;
  block.id = id;
  block.kind = kind;
  return block;
}

class ListAndBoxEditorsTest : public testing::AppFixture {
 protected:
  // The window owns the layout. Without it editorOf would leave editors unplaced.
  ListAndBoxEditorsTest() { new QVBoxLayout(&window); }

  // Leaves the tree controls unset; a test that needs selection adds them to the returned input.
  BlockEditorInput inputOf(const PageBlock& block) {
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reports.push_back(changed); };
    input.taskId = QStringLiteral("task-1");
    return input;
  }
  // Returns null when the kind produced another editor type, so callers can assert on it. The
  // editor belongs to its host widget, not to the caller.
  template <class Editor>
  Editor* editorOf(const PageBlock& block, QWidget* parent = nullptr) {
    QWidget* host = parent ? parent : &window;
    auto* editor = qobject_cast<Editor*>(editorForBlock(container(), inputOf(block), host));
    if (editor && host->layout()) host->layout()->addWidget(editor);
    return editor;
  }

  QWidget window;
  std::vector<PageBlock> reports;
};

TEST_F(ListAndBoxEditorsTest, TickingFlipsOnlyThatCheckAndAnEmptyStepStays) {
  PageBlock block = listBlockOf(PageBlockKind::checklist, QStringLiteral("c"));
  // The empty middle step is the point of the data: ticking another step must not drop it as
  // blank.
  block.checks = {
      {QStringLiteral("one"), false}, {QString(), false}, {QStringLiteral("three"), true}};
  auto* editor = editorOf<ChecklistBlockEditor>(block);
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->rows().size(), 3);
  // Field names are built from the block id and the zero-based row.
  EXPECT_EQ(editor->rows()[1].field->objectName(), QStringLiteral("c-check-1"));
  EXPECT_EQ(editor->rows()[0].field->input().hint, QStringLiteral("Step"));
  EXPECT_TRUE(editor->rows()[2].field->input().style.strike);
  EXPECT_EQ(editor->rows()[2].box->toolTip(), QStringLiteral("Mark not done"));
  EXPECT_EQ(editor->rows()[0].box->toolTip(), QStringLiteral("Mark done"));

  editor->rows()[0].box->click();
  ASSERT_EQ(reports.size(), 1u);
  ASSERT_EQ(reports[0].checks.size(), 3);
  // Only the first flag differs from the starting data.
  const std::vector<std::pair<QString, bool>> expected{
      {QStringLiteral("one"), true}, {QString(), false}, {QStringLiteral("three"), true}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reports[0].checks[i].text, expected[i].first);
    EXPECT_EQ(reports[0].checks[i].done, expected[i].second);
  }
  // No new input was set, so the box shows the tick from the editor's own state.
  EXPECT_TRUE(editor->rows()[0].box->done());

  editor->addButton()->click();
  ASSERT_EQ(reports.size(), 2u);
  // The new step is appended blank and not done, beside the blank one already there.
  EXPECT_EQ(reports[1].checks.size(), 4);
  EXPECT_TRUE(reports[1].checks.last().text.isEmpty());
  EXPECT_FALSE(reports[1].checks.last().done);
  EXPECT_EQ(editor->rows().size(), 4);
}

TEST_F(ListAndBoxEditorsTest, RemovingTheMiddleLineRenumbersTheRestAtOnce) {
  PageBlock block = listBlockOf(PageBlockKind::numbered, QStringLiteral("n"));
  block.links = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  auto* editor = editorOf<LinesEditor>(block);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->rows()[2].marker->label(), QStringLiteral("3."));
  EXPECT_EQ(editor->addButton()->text(), QStringLiteral("Add step"));
  // "c" moves up from the third row to the second. Its marker, counted from one, turns from "3."
  // to "2.", and its field name, counted from zero, becomes "n-line-1".
  editor->rows()[1].remove->click();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].links, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
  ASSERT_EQ(editor->rows().size(), 2);
  EXPECT_EQ(editor->rows()[1].marker->label(), QStringLiteral("2."));
  EXPECT_EQ(editor->rows()[1].field->text(), QStringLiteral("c"));
  EXPECT_EQ(editor->rows()[1].field->objectName(), QStringLiteral("n-line-1"));
}

TEST_F(ListAndBoxEditorsTest, RemovingALineKeepsWhatWasJustTypedInAnother) {
  PageBlock block = listBlockOf(PageBlockKind::bullets, QStringLiteral("n"));
  block.links = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  auto* editor = editorOf<LinesEditor>(block);
  // The window is shown so the field can take focus and receive key events.
  window.show();
  BlockField* last = editor->rows()[2].field;
  last->editor()->setFocus();
  // End puts the cursor after "c", so the typed mark gives "c!" and not "!c".
  QTest::keyClick(last->editor(), Qt::Key_End);
  QTest::keyClicks(last->editor(), QStringLiteral("!"));
  editor->rows()[1].remove->click();
  // Typing may or may not have reported by now, so only the last report counts. It must hold the
  // typed text, which a removal working from the original lines would lose.
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().links, (QStringList{QStringLiteral("a"), QStringLiteral("c!")}));
}

TEST_F(ListAndBoxEditorsTest, EachLineKindHasItsHintLookAndAddLabel) {
  // One row per line kind: what an empty line shows, whether it takes several lines, its ink and
  // its add label.
  struct Case {
    PageBlockKind kind;
    QString hint;
    QString add;
    bool multiline;
    BlockInk ink;
  };
  const std::vector<Case> cases{
      {PageBlockKind::links, QStringLiteral("https://\u2026"), QStringLiteral("Add link"), false,
       BlockInk::accent2},
      {PageBlockKind::bullets, QStringLiteral("Write a line"), QStringLiteral("Add bullet"), true,
       BlockInk::text},
      {PageBlockKind::numbered, QStringLiteral("Write a line"), QStringLiteral("Add step"), true,
       BlockInk::text},
  };
  for (const Case& c : cases) {
    PageBlock block = listBlockOf(c.kind, QStringLiteral("l"));
    block.links = {QString()};
    auto* editor = editorOf<LinesEditor>(block);
    ASSERT_NE(editor, nullptr);
    const BlockFieldInput& field = editor->rows()[0].field->input();
    EXPECT_EQ(field.hint, c.hint);
    EXPECT_EQ(field.multiline, c.multiline);
    EXPECT_EQ(field.style.ink, c.ink);
    // An empty line has nowhere to lead, so it has no target, not even for the links kind.
    EXPECT_FALSE(editor->rows()[0].field->target().has_value());
    EXPECT_EQ(editor->addButton()->text(), c.add);
    editor->addButton()->click();
    // `reports` grows over the whole loop, hence back(). Adding is allowed while the existing line
    // is still empty.
    EXPECT_EQ(reports.back().links, (QStringList{QString(), QString()}));
    // Takes the editor out of the window before the next kind's is added; Qt removes a deleted
    // widget from its parent and layout.
    delete editor;
  }
}

TEST_F(ListAndBoxEditorsTest, TheCheckMarkIsDarkOnALightAccentAndLightOnADarkOne) {
  // One accent from each side of the switch, so a mark colour that ignored the accent would fail
  // one of the two.
  EXPECT_EQ(checkMarkColor(0xFFFFD166), 0xFF141312u);
  EXPECT_EQ(checkMarkColor(0xFF3987E5), 0xFFFAF8F5u);
}

TEST_F(ListAndBoxEditorsTest, CopyPutsTheStoredCodeOnTheClipboardAndBlankCodeOffersNoCopy) {
  // Installed before the editor is made, so the copy lands in a list the test can read and not on
  // the system clipboard.
  const auto clipboard = testing::installRecordingClipboard(container());
  PageBlock block = listBlockOf(PageBlockKind::code, QStringLiteral("k"));
  block.body = QStringLiteral("let x = 1;\n");
  auto* editor = editorOf<CodeEditor>(block);
  ASSERT_NE(editor, nullptr);
  window.show();
  EXPECT_TRUE(editor->copyButton()->isVisibleTo(&window));
  EXPECT_EQ(editor->copyButton()->toolTip(), QStringLiteral("Copy code"));
  EXPECT_EQ(editor->languageField()->input().hint, QStringLiteral("language (optional)"));
  EXPECT_EQ(editor->codeField()->input().hint, QStringLiteral("paste or write code\u2026"));
  EXPECT_FALSE(editor->codeField()->input().liveMarkup);
  editor->copyButton()->click();
  // The trailing newline is kept: the code is copied exactly as stored, untrimmed.
  EXPECT_EQ(clipboard->texts, QStringList{QStringLiteral("let x = 1;\n")});
  SnackBar& bar = windowSnackBar(container(), editor);
  EXPECT_EQ(bar.message(), QStringLiteral("Code copied"));
  // The countdown is already running, so a range is checked: at most 2000 ms in total, with up to
  // a second allowed for a slow run.
  EXPECT_GT(bar.remainingMs(), 1000);
  EXPECT_LE(bar.remainingMs(), 2000);

  PageBlock blank = block;
  blank.body = QStringLiteral("   \n ");
  // Feeds the new block to the existing view. A body of only spaces and a newline counts as blank,
  // so the copy button goes away.
  refreshBlockView(editor, inputOf(blank));
  EXPECT_FALSE(editor->copyButton()->isVisibleTo(&window));
}

// Puts a PageContents in the window. It is a member as well as a child of the window, so the host
// must be destroyed first; as a local in the test body it goes before the fixture's window, and Qt
// then detaches it from its parent.
class ContentsHost {
 public:
  // The window must already have a layout, which the fixture's constructor sees to. The callback
  // does nothing, since these tests only read the contents.
  explicit ContentsHost(QWidget* window)
      : contents([](const QString&, const PageBlock&) {}, window) {
    new QVBoxLayout(&contents);
    window->layout()->addWidget(&contents);
  }
  PageContents contents;
};

PageBlock headingOf(PageBlockKind kind, const QString& id, const QString& title) {
  PageBlock block = listBlockOf(kind, id);
  block.title = title;
  return block;
}

TEST_F(ListAndBoxEditorsTest, TheContentsListHeadingsByLevelAndAClickSelectsItsOwnBlock) {
  ContentsHost host(&window);
  PageBlock group = listBlockOf(PageBlockKind::frame, QStringLiteral("g"));
  group.children = {
      headingOf(PageBlockKind::heading, QStringLiteral("h3"), QStringLiteral("Deep"))};
  // Five top-level blocks give four entries: h1, h2, the subtitle and the heading inside the
  // group. The title of two spaces is left out, and the two equal titles are both kept.
  host.contents.setBlocks(
      {headingOf(PageBlockKind::heading, QStringLiteral("h1"), QStringLiteral("Same")),
       headingOf(PageBlockKind::heading, QStringLiteral("h2"), QStringLiteral("Same")),
       headingOf(PageBlockKind::heading, QStringLiteral("blank"), QStringLiteral("  ")),
       headingOf(PageBlockKind::subtitle, QStringLiteral("s"), QStringLiteral("Sub")), group});
  std::vector<QString> selected;
  BlockEditorInput input =
      inputOf(listBlockOf(PageBlockKind::tableOfContents, QStringLiteral("t")));
  // Giving the input controls is what makes the rows clickable; `select` records the id, with an
  // empty string for none.
  input.controls = BlockTreeControls{};
  input.controls->select = [&selected](const std::optional<QString>& id) {
    selected.push_back(id.value_or(QString()));
  };
  // The editor is created under the contents widget, whose blocks it lists.
  auto* editor =
      qobject_cast<TableOfContentsEditor*>(editorForBlock(container(), input, &host.contents));
  ASSERT_NE(editor, nullptr);
  host.contents.layout()->addWidget(editor);
  window.resize(400, 400);
  window.show();
  // Lets the layout settle before row positions are used for clicking.
  QCoreApplication::processEvents();
  ASSERT_EQ(editor->entries().size(), 4);
  EXPECT_EQ(editor->entries()[2].text, QStringLiteral("Sub"));
  EXPECT_EQ(editor->entries()[2].level, 1);
  // The heading in the group lands on level 1, the same as the subtitle.
  EXPECT_EQ(editor->entries()[3].level, 1);
  // Rows 1 and 0 read the same, so the ids h2 and h1 show that a row selects by block and not by
  // title.
  QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rowRect(1).center());
  QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rowRect(0).center());
  EXPECT_EQ(selected, (std::vector<QString>{QStringLiteral("h2"), QStringLiteral("h1")}));

  // The list follows the page.
  host.contents.setBlocks({});
  // Emptying the page empties the list without refreshing the editor itself.
  EXPECT_TRUE(editor->entries().isEmpty());
}

TEST_F(ListAndBoxEditorsTest, WithoutTreeControlsTheContentsRowsAreInert) {
  ContentsHost host(&window);
  host.contents.setBlocks(
      {headingOf(PageBlockKind::heading, QStringLiteral("h1"), QStringLiteral("A"))});
  // editorOf leaves the controls unset, so the heading is still listed but a click has nothing to
  // call, and the cursor stays a plain arrow.
  auto* editor = editorOf<TableOfContentsEditor>(
      listBlockOf(PageBlockKind::tableOfContents, QStringLiteral("t")), &host.contents);
  ASSERT_NE(editor, nullptr);
  window.show();
  QTest::mouseClick(editor, Qt::LeftButton, {}, editor->rowRect(0).center());
  EXPECT_EQ(editor->entries().size(), 1);
  EXPECT_EQ(editor->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace nolvex
