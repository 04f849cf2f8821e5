/*
 * Builds group editors from small block trees and checks the slots, child views, painting and
 * reported edits they produce. The fixture's input carries callbacks that append to vectors, so a
 * test acts on a widget and then reads what was selected, dropped or changed. Inputs copy the
 * fixture's selection and part builder when they are made, so a test sets those first. Several
 * tests build a second editor without tree controls to pin how the group looks and behaves when
 * nothing can be selected or moved.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QGraphicsEffect>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

#include "core/cells/Container.h"
#include "page_blocks/BlockTreeFixture.h"
#include "support/AppFixture.h"
#include "widgets/inspector/pageblocks/AddBlockBar.h"
#include "widgets/inspector/pageblocks/BlockPaint.h"
#include "widgets/inspector/pageblocks/DropSlot.h"
#include "widgets/inspector/pageblocks/EditorForBlock.h"
#include "widgets/inspector/pageblocks/FrameChild.h"
#include "widgets/inspector/pageblocks/FrameEditor.h"
#include "widgets/inspector/pageblocks/GhostButton.h"
#include "widgets/inspector/pageblocks/PageBlocksSection.h"

namespace nolvex {
namespace {

using testing::blockOf;
using testing::frameOf;
using testing::outline;

// Plays a whole drag by hand: the enter event comes first, as Qt delivers it, then the drop at the
// centre of the slot. sendEvent returns only after the slot has handled the event, so the mime
// data can live on the stack. The payload is the block's id as UTF-8 under kBlockDragMime.
void dropBlockOn(DropSlot* slot, const QString& id) {
  QMimeData mime;
  mime.setData(kBlockDragMime, id.toUtf8());
  const QPointF at(slot->width() / 2.0, slot->height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slot, &enter);
  QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slot, &drop);
}

// One recorded reparent call. An empty `after` means the front of the target, and `into` holds the
// id of the receiving group.
struct Drop {
  QString id;
  std::optional<QString> into;
  std::optional<QString> after;
};

class FrameEditorTest : public testing::AppFixture {
 protected:
  // Takes `selected` by value at the time of the call; changing the field later does not reach an
  // editor already built. The callbacks capture the fixture and only record, so a drop or a tap
  // leaves the block tree as it was.
  BlockTreeControls controls() {
    BlockTreeControls made;
    made.selectedId = selected;
    made.select = [this](const std::optional<QString>& id) { selects.push_back(id); };
    made.reparent = [this](const QString& id, const std::optional<QString>& into,
                           const std::optional<QString>& after) {
      drops.push_back({id, into, after});
    };
    return made;
  }
  // With `withControls` false the optional controls stay unset, which is how the tests get an
  // editor without slots or selection. `partBuilder` is copied here too, so it must be assigned
  // before this call.
  BlockEditorInput inputFor(const PageBlock& block, bool withControls = true) {
    BlockEditorInput input;
    input.block = block;
    input.onChanged = [this](const PageBlock& changed) { reported.push_back(changed); };
    if (withControls) input.controls = controls();
    input.partBuilder = partBuilder;
    input.taskId = "task";
    return input;
  }
  // The fixed 600 by 400 size gives the layout real room before the editor is shown.
  std::unique_ptr<FrameEditor> editorFor(const PageBlock& block, bool withControls = true) {
    auto made = std::make_unique<FrameEditor>(container(), inputFor(block, withControls));
    made->resize(600, 400);
    return made;
  }

  std::optional<QString> selected;
  std::vector<std::optional<QString>> selects;
  std::vector<Drop> drops;
  std::vector<PageBlock> reported;
  PartBuilder partBuilder;
};

// The frame is given a fill, border, padding and radius on purpose: an empty group must ignore all
// four.
TEST_F(FrameEditorTest, EmptyGroupShowsPlaceholderAndBarWithoutDecoration) {
  PageBlock frame = frameOf("f");
  frame.frame.fill = 0xFF336699;
  frame.frame.border = 0xFF112233;
  frame.frame.padding = 20;
  frame.frame.radius = 12;
  auto editor = editorFor(frame);
  editor->show();
  // An empty group has no child to sit after, so its placeholder answers to the same key as the
  // slot before a first child.
  DropSlot* placeholder = editor->slotAfter(std::nullopt);
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->input().placeholder, FrameEditor::kPlaceholderText);
  EXPECT_EQ(placeholder->input().intoFrameId, "f");
  EXPECT_FALSE(placeholder->input().afterId);
  EXPECT_FALSE(editor->emptyBox());
  EXPECT_EQ(editor->addBar()->openButton()->text(), "Add to this group");
  // No padding and no fill: the placeholder starts at the corner and the corner is bare.
  EXPECT_EQ(placeholder->mapTo(editor.get(), QPoint(0, 0)), QPoint(0, 0));
  // The placeholder is 44 high and spans the full 600, since the padding of 20 is not applied on
  // either side.
  EXPECT_EQ(placeholder->height(), 44);
  EXPECT_EQ(placeholder->width(), editor->width());
  EXPECT_TRUE(editor->mask().isEmpty());
  const QImage picture = editor->grab().toImage();
  // The probe sits two pixels above the bottom edge at mid-width, where a painted fill would show.
  EXPECT_NE(picture.pixel(editor->width() / 2, editor->height() - 2), 0xFF336699u);
  dropBlockOn(placeholder, "x");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].into, "f");
  EXPECT_FALSE(drops[0].after);

  // Without controls nothing can be dropped, so a plain empty box stands in for the placeholder.
  auto bare = editorFor(frame, false);
  bare->show();
  ASSERT_TRUE(bare->emptyBox());
  EXPECT_EQ(bare->emptyBox()->width(), bare->width());
  // Passes both when the slot does not exist and when it exists but is not visible.
  EXPECT_FALSE(bare->slotAfter(std::nullopt) && bare->slotAfter(std::nullopt)->isVisible());
}

TEST_F(FrameEditorTest, SlotsBeforeTheFirstChildAndAfterEveryChild) {
  PageBlock frame = frameOf("f", {blockOf("a"), blockOf("b")});
  // A gap of 0 still has to leave something to drop on, so the slots are 3 high.
  frame.frame.gap = 0;
  auto editor = editorFor(frame);
  editor->show();
  ASSERT_TRUE(editor->slotAfter(std::nullopt));
  ASSERT_TRUE(editor->slotAfter("a"));
  ASSERT_TRUE(editor->slotAfter("b"));
  EXPECT_EQ(editor->slotAfter("a")->height(), 3);
  // The two ends differ only in `after`: empty for the slot before "a", "b" for the last one.
  dropBlockOn(editor->slotAfter(std::nullopt), "x");
  dropBlockOn(editor->slotAfter("b"), "y");
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].into, "f");
  EXPECT_FALSE(drops[0].after);
  EXPECT_EQ(drops[1].id, "y");
  EXPECT_EQ(drops[1].after, "b");
  // The children sit in order, each below the slot that precedes it.
  const QList<FrameChild*> children = editor->children();
  ASSERT_EQ(children.size(), 2);
  // QRect::bottom() is the last row inside the rectangle, so this fails on overlap and not on
  // children that merely touch.
  EXPECT_LT(children[0]->geometry().bottom(), children[1]->geometry().top());

  auto bare = editorFor(frame, false);
  EXPECT_FALSE(bare->slotAfter(std::nullopt));
  // Without slots the spacing is kept by plain gaps: before "a", between "a" and "b", and after
  // "b".
  EXPECT_EQ(bare->gapCount(), 3);
}

TEST_F(FrameEditorTest, DecoratedGroupPaintsFillAndPadsItsChildren) {
  PageBlock frame = frameOf("f", {blockOf("a")});
  frame.frame.fill = 0xFF336699;
  frame.frame.padding = 14;
  frame.frame.radius = 12;
  auto editor = editorFor(frame);
  editor->show();
  QApplication::processEvents();
  // A group with a child does apply its padding, so the first slot starts 14 in from both edges,
  // where the empty group's started at 0.
  EXPECT_EQ(editor->slotAfter(std::nullopt)->mapTo(editor.get(), QPoint(0, 0)), QPoint(14, 14));
  const QImage picture = editor->grab().toImage();
  // Row 4 lies inside the top padding of 14, above the slot and the child, so only the fill can
  // colour it.
  EXPECT_EQ(picture.pixel(editor->width() / 2, 4), 0xFF336699u);
  EXPECT_FALSE(editor->mask().isEmpty());
  // The radius of 12 cuts the corner pixel out of the widget's mask.
  EXPECT_FALSE(editor->mask().contains(QPoint(0, 0)));
}

TEST_F(FrameEditorTest, ChildSelectionFollowsTheControls) {
  PageBlock hidden = blockOf("b");
  hidden.hidden = true;
  // Must be set before editorFor, which copies it into the controls.
  selected = "a";
  auto editor = editorFor(frameOf("f", {blockOf("a"), hidden}));
  EXPECT_TRUE(editor->child("a")->selected());
  EXPECT_FALSE(editor->child("b")->selected());
  // The tap is only reported through `select`. The selection itself comes from the input, so "a"
  // is still the selected child when its accessible state is read below.
  editor->child("b")->header()->tap();
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0], "b");
  EXPECT_EQ(editor->child("b")->header()->accessibleLabel(), "Text block, hidden from the PDF");
  EXPECT_EQ(editor->child("a")->header()->accessibleLabel(), "Text block");
  // Both children carry a graphics effect; being hidden from the PDF switches it on, so the test
  // looks at isEnabled() and not at whether an effect exists.
  EXPECT_TRUE(editor->child("b")->graphicsEffect()->isEnabled());
  EXPECT_FALSE(editor->child("a")->graphicsEffect()->isEnabled());
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(editor->child("a")->header());
  ASSERT_TRUE(face);
  EXPECT_EQ(face->role(), QAccessible::Button);
  EXPECT_TRUE(face->state().selected);
  EXPECT_EQ(face->text(QAccessible::Description),
            "Tap to select and arrange. Drag to move it, into or out of this group.");

  selects.clear();
  auto bare = editorFor(frameOf("f", {blockOf("a")}), false);
  EXPECT_FALSE(bare->child("a")->selected());
  // With no controls to call, a tap must pass quietly and record nothing.
  bare->child("a")->header()->tap();
  EXPECT_TRUE(selects.empty());
}

TEST_F(FrameEditorTest, ChildrenAreKeptByIdAcrossNewInput) {
  auto editor = editorFor(frameOf("f", {blockOf("a"), blockOf("b")}));
  FrameChild* a = editor->child("a");
  // "a" moves from index 0 to index 1 while "c" is new. The pointer comparison proves the view was
  // moved and not rebuilt, which matters because a rebuilt view would lose focus and cursor.
  editor->setInput(inputFor(frameOf("f", {blockOf("b"), blockOf("a"), blockOf("c")})));
  EXPECT_EQ(editor->child("a"), a);
  ASSERT_EQ(editor->children().size(), 3);
  EXPECT_EQ(editor->children()[1], a);
  // Dropping "a" from the input removes its view and its slot together. The old pointer is not
  // used from here on.
  editor->setInput(inputFor(frameOf("f", {blockOf("c")})));
  EXPECT_FALSE(editor->child("a"));
  EXPECT_TRUE(editor->slotAfter("c"));
  EXPECT_FALSE(editor->slotAfter("a"));
}

// An edit in the inner group has to climb through the outer one: the inner editor reports its
// changed frame, the outer puts that into its own children, and the fixture receives one whole
// outer block.
TEST_F(FrameEditorTest, NestedChangesReportCopiesAlongThePath) {
  const PageBlock inner = frameOf("inner", {blockOf("g1"), blockOf("g2")});
  auto editor = editorFor(frameOf("outer", {blockOf("a"), inner}));
  auto* innerEditor = qobject_cast<FrameEditor*>(editor->child("inner")->editor());
  ASSERT_TRUE(innerEditor);
  PageBlock changed = blockOf("g2");
  changed.body = "typed";
  innerEditor->childChanged(changed);
  ASSERT_EQ(reported.size(), 1u);
  // This refers into `reported`, so it is read only before the next edit, whose push_back may move
  // the elements.
  const PageBlock& outer = reported.back();
  EXPECT_EQ(outline({outer}), "outer[a inner[g1 g2]]");
  EXPECT_EQ(outer.children[1].children[1].body, "typed");
  EXPECT_TRUE(outer.children[0].children.constData() == editor->block().children[0].children.constData());
  // A second edit builds on the first.
  innerEditor->childChanged(blockOf("g1"));
  // The second edit touches g1 and no new input was set in between, so "typed" survives only if
  // the editors keep their own updated blocks.
  EXPECT_EQ(reported.back().children[1].children[1].body, "typed");

  // The new block goes after the last child, and its view exists at once, without waiting for a
  // new input.
  innerEditor->addChild(blockOf("new"));
  EXPECT_EQ(outline({reported.back()}), "outer[a inner[g1 g2 new]]");
  EXPECT_TRUE(innerEditor->child("new"));
}

TEST_F(FrameEditorTest, PlacedPartsShowThroughThePartBuilderAndGrow) {
  QVBoxLayout* partColumn = nullptr;
  partBuilder = [&partColumn](PageBlockKind kind, QWidget* parent) -> QWidget* {
    // Returning null for any other kind leaves the notes child in the group with no editor inside
    // it.
    if (kind != PageBlockKind::pageChecklist) return nullptr;
    auto* part = new QWidget(parent);
    partColumn = new QVBoxLayout(part);
    partColumn->addWidget(new QLabel("first step"));
    return part;
  };
  auto editor = editorFor(frameOf("f", {blockOf("n", PageBlockKind::pageNotes),
                                        blockOf("c", PageBlockKind::pageChecklist)}));
  editor->show();
  QApplication::processEvents();
  ASSERT_TRUE(partColumn);
  EXPECT_FALSE(editor->child("n")->editor());
  EXPECT_TRUE(editor->child("c")->editor());
  const int before = editor->child("c")->height();
  // Adding labels to a shown layout only queues the relayout. The events are processed twice so
  // that layout work queued during the first pass can run as well.
  for (int i = 0; i < 4; ++i) partColumn->addWidget(new QLabel("another step"));
  QApplication::processEvents();
  QApplication::processEvents();
  // Four more labels must add over 40 pixels, so the child follows its part's height and does not
  // keep the one it was built with.
  EXPECT_GT(editor->child("c")->height(), before + 40);
}

TEST_F(FrameEditorTest, EditorForBlockMakesTheGroupEditor) {
  const BlockEditorInput input = inputFor(frameOf("f"));
  QWidget parent;
  // qobject_cast gives null for another editor type, so this checks the choice made for the frame
  // kind.
  EXPECT_TRUE(qobject_cast<FrameEditor*>(editorForBlock(container(), input, &parent)));
}

}  // namespace
}  // namespace nolvex
