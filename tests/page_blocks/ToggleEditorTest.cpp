/*
 * Checks how a toggle block's editor shows its children and how changes travel outward from it.
 * The fixture builds an editor for a block, and the input's onChanged appends each changed toggle
 * to a shared list. The tests then act on the arrow, the title, a nested frame or the add call,
 * and compare the last reported block with the expected tree, written as an outline such as "t[a
 * b]". Building an editor reports nothing, which is why some tests can expect exactly one report
 * after one action.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "core/cells/Container.h"
#include "page_blocks/BlockTreeFixture.h"
#include "support/AppFixture.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockField.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/FrameChild.h"
#include "widgets/inspector/pageblocks/FrameEditor.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/DescriptionField.h"
#include "widgets/inspector/pageblocks/ToggleEditor.h"

namespace nolvex {
namespace {

using testing::blockOf;
using testing::frameOf;
using testing::outline;

PageBlock toggleOf(const QString& id, QList<PageBlock> children = {}) {
  return blockOf(id, PageBlockKind::toggle, std::move(children));
}

class ToggleEditorTest : public testing::AppFixture {
 protected:
  // The callback captures the fixture, so an editor made from this input must not outlive the
  // test. The controls get functions that do nothing, because these tests never select or move a
  // block through them.
  BlockEditorInput inputFor(const PageBlock& block, bool withControls = true) {
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reported.push_back(changed); };
    if (withControls) {
      BlockTreeControls controls;
      controls.select = [](const std::optional<QString>&) {};
      controls.reparent = [](const QString&, const std::optional<QString>&,
                             const std::optional<QString>&) {};
      input.controls = controls;
    }
    input.taskId = "task";
    return input;
  }
  // Showing the editor and running the events lets the layout settle, so that positions and widths
  // can be measured afterwards.
  std::unique_ptr<ToggleEditor> editorFor(const PageBlock& block) {
    auto made = std::make_unique<ToggleEditor>(container(), inputFor(block));
    made->resize(500, 400);
    made->show();
    QApplication::processEvents();
    return made;
  }

  // Holds whole toggles in the order they were reported, children included; back() is the newest
  // state.
  std::vector<PageBlock> reported;
};

TEST_F(ToggleEditorTest, AnOpenToggleShowsItsChildrenIndentedWithoutGrowThenAddInside) {
  PageBlock grower = blockOf("a");
  // The child asks to grow, yet its card inside the toggle must answer false to grow(). The
  // block's own flag does not carry over.
  grower.grow = true;
  PageBlock toggle = toggleOf("t", {grower, blockOf("b", PageBlockKind::checklist)});
  toggle.title = "Details";
  auto editor = editorFor(toggle);
  ASSERT_EQ(editor->children().size(), 2);
  EXPECT_FALSE(editor->child("a")->grow());
  EXPECT_EQ(editor->child("a")->mapTo(editor.get(), QPoint()).x(), 26);
  // The children follow the toggle's stretching column.
  EXPECT_EQ(editor->child("a")->width(), editor->child("b")->width());
  // The editor is 500 wide and the children start at 26, which leaves at most 474. A width above
  // 320 shows that they stretch with the column.
  EXPECT_GT(editor->child("a")->width(), 320);
  EXPECT_TRUE(editor->addBar()->isVisibleTo(editor.get()));
  EXPECT_EQ(editor->addBar()->openButton()->text(), "Add inside");
  EXPECT_TRUE(editor->arrow()->open());
  EXPECT_EQ(editor->titleField()->text(), "Details");
  EXPECT_EQ(editor->titleField()->input().hint, "Toggle title");
  EXPECT_FALSE(editor->titleField()->input().multiline);
  EXPECT_FALSE(editor->titleField()->input().autofocus);
  EXPECT_FALSE(editor->titleField()->input().liveMarkup);
  EXPECT_EQ(editor->titleField()->input().style.weight, QFont::DemiBold);
}

TEST_F(ToggleEditorTest, CollapsingStoresClosedAndKeepsTheChildrenAndExpandingShowsThemAgain) {
  auto editor = editorFor(toggleOf("t", {blockOf("a"), blockOf("b")}));
  editor->arrow()->click();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FALSE(reported.back().expanded);
  EXPECT_EQ(outline({reported.back()}), "t[a b]");
  // The default passed here is true, so the check passes only if the closed state is really
  // written under the key; a missing key would give true and fail.
  EXPECT_EQ(reported.back().toJson().value("ex", true), false);
  EXPECT_TRUE(editor->children().isEmpty());
  EXPECT_FALSE(editor->addBar()->isVisibleTo(editor.get()));
  EXPECT_FALSE(editor->arrow()->open());

  editor->arrow()->click();
  EXPECT_TRUE(reported.back().expanded);
  EXPECT_EQ(editor->children().size(), 2);
  EXPECT_TRUE(editor->addBar()->isVisibleTo(editor.get()));
}

TEST_F(ToggleEditorTest, AGrandchildChangeInAFrameInsideRebuildsTheCopiesAlongThePath) {
  const PageBlock frame = frameOf("f", {blockOf("g1"), blockOf("g2")});
  const PageBlock other = blockOf("o");
  auto editor = editorFor(toggleOf("t", {other, frame}));
  auto* frameEditor = qobject_cast<FrameEditor*>(editor->child("f")->editor());
  ASSERT_TRUE(frameEditor);
  PageBlock changed = blockOf("g2");
  changed.body = "typed";
  // The change starts two levels down: the frame puts the new g2 into its copy and reports itself,
  // then the toggle does the same with the frame. One edit must give one report, not one for each
  // level.
  frameEditor->childChanged(changed);
  ASSERT_EQ(reported.size(), 1u);
  const PageBlock& toggle = reported.back();
  EXPECT_EQ(outline({toggle}), "t[o f[g1 g2]]");
  EXPECT_EQ(toggle.children[1].children[1].body, "typed");
  // The siblings off the path are compared as JSON, so a change to any stored field of theirs
  // would show, not just a lost id.
  EXPECT_EQ(toggle.children[1].children[0].toJson(), frame.children[0].toJson());
  EXPECT_EQ(toggle.children[0].toJson(), other.toJson());

  // Adding a child after the edit must build on the updated toggle. If the editor started again
  // from the block it was given, the "typed" body would be lost here.
  editor->addChild(blockOf("n"));
  EXPECT_EQ(outline({reported.back()}), "t[o f[g1 g2] n]");
  EXPECT_EQ(reported.back().children[1].children[1].body, "typed");
  EXPECT_TRUE(editor->child("n"));
}

TEST_F(ToggleEditorTest, TheTitleReportsTheToggleWithTheNewTitle) {
  auto editor = editorFor(toggleOf("t", {blockOf("a")}));
  editor->titleField()->editor()->setPlainText("Read me");
  // Hands over the pending edit at once, so the report can be checked without waiting.
  editor->titleField()->flushPending();
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back().title, "Read me");
  EXPECT_EQ(outline({reported.back()}), "t[a]");
}

TEST_F(ToggleEditorTest, EditorForBlockMakesTheToggleEditor) {
  const BlockEditorInput input = inputFor(toggleOf("t"));
  QWidget parent;
  EXPECT_TRUE(qobject_cast<ToggleEditor*>(editorForBlock(container(), input, &parent)));
}

}  // namespace
}  // namespace nolvex
