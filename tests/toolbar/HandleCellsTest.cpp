/*
 * Checks the cells through which a view hands its toolbar controller to the toolbar, and above all
 * who may empty them. A view publishes a handle stamped with its owner token, and a release takes
 * effect just when the cell still holds a handle with that token, so views can come and go in
 * either order. The variants that wait for the frame queue their step, which is why tests drain
 * events before reading the result. Publishing also ties the callbacks to an editor object, and
 * the later tests delete that object, or the whole container, to check that nothing runs
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "core/cells/Container.h"
#include "state/toolbar/ToolbarHandleCells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

class HandleCellsTest : public testing::AppFixture {};

// A spacer handle with a size but no callbacks, so it also shows what becomes of fields left empty
// when it is published.
PageBlockToolbarController blockHandle(const OwnerToken& owner) {
  PageBlockToolbarController handle;
  handle.owner = owner;
  handle.kind = PageBlockKind::spacer;
  handle.space = 16;
  return handle;
}

// With lines false the two line callbacks stay absent, as for a field that can format a selection
// but not whole lines.
DescriptionFormatController formatHandle(const OwnerToken& owner, bool lines) {
  DescriptionFormatController handle;
  handle.owner = owner;
  handle.wrapSelection = [](const QString&) {};
  if (lines) {
    handle.setLineSize = [](int) {};
    handle.toggleLinePrefix = [](const QString&) {};
  }
  return handle;
}

TEST_F(HandleCellsTest, EachCellStartsAsNone) {
  EXPECT_FALSE(container().read(descriptionFormatControllerProvider));
  EXPECT_FALSE(container().read(canvasToolbarProvider));
  EXPECT_FALSE(container().read(pageBlockToolbarProvider));
  EXPECT_FALSE(container().read(pageLayoutToolbarProvider));
}

TEST(OwnerTokenTest, EqualOnlyToCopiesOfItself) {
  // make() gives a new identity each time and copying keeps it. Default tokens are the exception:
  // they convert to false and equal one another, so they cannot tell two views apart.
  const OwnerToken a = OwnerToken::make();
  const OwnerToken copy = a;
  EXPECT_TRUE(a == copy);
  EXPECT_FALSE(a == OwnerToken::make());
  EXPECT_FALSE(a == OwnerToken());
  EXPECT_TRUE(OwnerToken() == OwnerToken());
  EXPECT_FALSE(static_cast<bool>(OwnerToken()));
}

// Two views publish and release in different orders: a release never clears another view's
// handle, at once or after the frame.
TEST_F(HandleCellsTest, AReleaseClearsOnlyTheReleasingViewsOwnHandle) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;  // "A+", "B+" publish; "A-", "B-" release; "~A-" after frame
    // The view whose handle is left in the cell once all steps have run; nullopt means the cell is
    // empty.
    std::optional<std::string> holder;
  };
  const std::vector<Case> cases{
      {"A, B, A releases", {"A+", "B+", "A-"}, "B"},
      {"A, B, A releases after the frame", {"A+", "B+", "~A-"}, "B"},
      {"A, A releases, B", {"A+", "A-", "B+"}, "B"},
      {"A, B, B releases", {"A+", "B+", "B-"}, std::nullopt},
      {"A releases before publishing", {"A-", "A+"}, "A"},
      {"A after the frame, then B", {"A+", "~A-", "B+"}, "B"},
  };
  // Both editors outlive the loop, so the outcome depends on the tokens alone and not on an editor
  // that went away.
  QObject editorA;
  QObject editorB;
  const OwnerToken a = OwnerToken::make();
  const OwnerToken b = OwnerToken::make();
  for (const Case& c : cases) {
    // Empties the cell so that the holder left by the previous case cannot decide this one.
    container().set(pageBlockToolbarProvider, std::optional<PageBlockToolbarController>());
    for (const std::string& step : c.steps) {
      // A step is read from its characters: the letter picks the view, a trailing plus publishes,
      // a leading tilde queues the release, and anything else releases at once.
      const bool isA = step.find('A') != std::string::npos;
      const OwnerToken& owner = isA ? a : b;
      if (step.back() == '+') {
        publishHandle(container(), pageBlockToolbarProvider, isA ? &editorA : &editorB,
                      blockHandle(owner));
      } else if (step.front() == '~') {
        releaseAfterFrame(container(), pageBlockToolbarProvider, owner);
      } else {
        releaseHandle(container(), pageBlockToolbarProvider, owner);
      }
    }
    // Queued releases run here, after all the direct steps. In "A+", "~A-", "B+" the release of A
    // therefore finds B's handle already in the cell and must leave it alone.
    testing::drainEvents();
    const auto& held = container().read(pageBlockToolbarProvider);
    if (!c.holder) {
      EXPECT_FALSE(held) << c.name;
    } else {
      ASSERT_TRUE(held) << c.name;
      EXPECT_TRUE(held->owner == (*c.holder == "A" ? a : b)) << c.name;
    }
  }
}

// Focus passes from the description field to a block's text field; the toolkit may report the
// gain before or after the loss.
TEST_F(HandleCellsTest, FocusPassingBetweenFieldsEndsWithTheNewFieldsHandle) {
  QObject description;
  QObject blockField;
  const OwnerToken descriptionToken = OwnerToken::make();
  const OwnerToken blockToken = OwnerToken::make();
  // With the gain first, the loss meets a handle that has the block's token and changes nothing;
  // with the loss first, the cell is empty for a moment and the gain fills it. Both must end the
  // same way.
  for (const bool gainFirst : {true, false}) {
    publishHandle(container(), descriptionFormatControllerProvider, &description,
                  formatHandle(descriptionToken, true));
    const auto gain = [&] {
      publishHandle(container(), descriptionFormatControllerProvider, &blockField,
                    formatHandle(blockToken, false));
    };
    const auto loss = [&] {
      releaseHandle(container(), descriptionFormatControllerProvider, descriptionToken);
    };
    if (gainFirst) {
      gain();
      loss();
    } else {
      loss();
      gain();
    }
    const auto& held = container().read(descriptionFormatControllerProvider);
    ASSERT_TRUE(held) << gainFirst;
    EXPECT_TRUE(held->owner == blockToken);
    // The new handle replaces the old one as a whole, so the description's line callbacks must not
    // linger for a field that has none.
    EXPECT_FALSE(held->setLineSize);
    EXPECT_FALSE(held->toggleLinePrefix);
  }
}

TEST_F(HandleCellsTest, QueuedStepsRunInOrderAndAPublishWhoseViewIsGoneDoesNothing) {
  const OwnerToken token = OwnerToken::make();
  // Guards the queued publishes: they go through just as long as this widget exists when they run.
  auto view = std::make_unique<QWidget>();
  PageLayoutController layout;
  layout.owner = token;
  layout.applyLayout = [](const PageLayout&) {};
  layout.isFirstPage = false;

  // Published, then released, then published again: the last step decides.
  publishAfterFrame<PageLayoutController>(container(), pageLayoutToolbarProvider, view.get(), token,
                                          [&] { return layout; });
  releaseAfterFrame(container(), pageLayoutToolbarProvider, token);
  publishAfterFrame<PageLayoutController>(container(), pageLayoutToolbarProvider, view.get(), token,
                                          [&] { return layout; });
  EXPECT_FALSE(container().read(pageLayoutToolbarProvider));  // only after the frame
  testing::drainEvents();
  ASSERT_TRUE(container().read(pageLayoutToolbarProvider));
  EXPECT_FALSE(container().read(pageLayoutToolbarProvider)->isFirstPage);

  // A build that finds nothing to publish releases the view's own handle.
  publishAfterFrame<PageLayoutController>(container(), pageLayoutToolbarProvider, view.get(), token,
                                          [] { return std::nullopt; });
  testing::drainEvents();
  EXPECT_FALSE(container().read(pageLayoutToolbarProvider));

  // The view goes before its publish runs: nothing is published.
  bool built = false;
  publishAfterFrame<PageLayoutController>(container(), pageLayoutToolbarProvider, view.get(), token,
                                          [&] {
                                            built = true;
                                            return layout;
                                          });
  view.reset();
  testing::drainEvents();
  // The build function itself must be skipped, not just its result, since a real one may read from
  // the view that has just been deleted.
  EXPECT_FALSE(built);
  EXPECT_FALSE(container().read(pageLayoutToolbarProvider));
}

// Makes its own container instead of using the fixture's, because it has to destroy it while steps
// are still queued.
TEST(HandleReleaseTest, AReleaseQueuedAfterItsContainerWasDestroyedDoesNothing) {
  auto container = std::make_unique<Container>();
  const OwnerToken token = OwnerToken::make();
  QObject editor;
  CanvasToolbarController handle;
  handle.owner = token;
  publishHandle(*container, canvasToolbarProvider, &editor, handle);
  releaseAfterFrame(*container, canvasToolbarProvider, token);
  publishAfterFrame<CanvasToolbarController>(*container, canvasToolbarProvider, &editor, token,
                                             [&] { return handle; });
  // The editor is still alive at this point, so what stops the queued publish must be the loss of
  // the container and not the editor guard.
  container.reset();
  testing::drainEvents();  // neither step reaches the destroyed container

  // A live container next to it is not touched by them either.
  Container other;
  publishHandle(other, canvasToolbarProvider, &editor, handle);
  // The temporary container is gone by the end of this statement, before the queued release runs.
  // The token is the one held in the other container, so a release that strayed there would clear
  // it and the check below would fail.
  releaseAfterFrame(*std::make_unique<Container>(), canvasToolbarProvider, token);
  testing::drainEvents();
  EXPECT_TRUE(other.read(canvasToolbarProvider));
}

// Every callback of each handle, called once.
void callEvery(const DescriptionFormatController& h) {
  h.wrapSelection(QStringLiteral("**"));
  (*h.setLineSize)(1);
  (*h.toggleLinePrefix)(QStringLiteral("todo"));
}

void callEvery(const CanvasToolbarController& h) {
  // The list holds copies of the callbacks, and calling a copy must count, or stay silent, just
  // like the original.
  for (const auto& action :
       {h.resetIdleTimer, h.toggleSelect, h.toggleErase, h.toggleFilled, h.toggleSampleColor,
        h.addText, h.addImages, h.addVideo, h.addAudio, h.togglePaper, h.addArtboard,
        h.rotateLastArtboard, h.removeLastArtboard, h.undoStroke, h.clearAll, h.done}) {
    action();
  }
  h.setTool(CanvasTool::rect);
  h.setStrokeWidth(4);
  h.setInkColour(0xFF000000);
  h.setBackground(std::nullopt);
}

void callEvery(const PageBlockToolbarController& h) {
  for (const auto& action : {h.moveUp, h.moveDown, h.toggleHidden, h.deleteBlock, h.duplicateBlock,
                             h.deselect, h.wrapInGroup}) {
    action();
  }
  for (const auto& action : {h.toggleGrow, h.toggleTotals, h.moveIntoGroupAbove}) (*action)();
  (*h.setFrame)(PageFrame{});
  (*h.setImage)(PageImage{});
  (*h.sortRows)(0, true);
  (*h.setQuestionType)(QuestionType::number);
  (*h.setSource)(QStringLiteral("t1"));
  (*h.setSpace)(24);
}

void callEvery(const PageLayoutController& h) {
  h.applyLayout(PageLayout{});
}

// Handles whose every callback counts its calls into calls, and touches the editor widget the way
// a real callback would.
struct CountingHandles {
  // Shared with each closure, so copies of a handle count into the same number and the number
  // lives as long as any of them.
  std::shared_ptr<int> calls = std::make_shared<int>(0);

  template <class... Args>
  std::function<void(Args...)> counter(QWidget* editor) {
    // The editor is held as a bare pointer. Once it is deleted, running this body would touch
    // freed memory, so the guard added by publishing has to stop the call before it gets here.
    return [calls = calls, editor](Args...) {
      ++*calls;
      editor->setProperty("touched", true);
    };
  }

  DescriptionFormatController format(QWidget* editor) {
    // Filled by position, so the order must follow the controller's fields: owner, selection, line
    // size, line prefix.
    return {OwnerToken::make(), counter<const QString&>(editor), counter<int>(editor),
            counter<const QString&>(editor)};
  }

  CanvasToolbarController canvas(QWidget* editor) {
    CanvasToolbarController h;
    h.owner = OwnerToken::make();
    // Goes through pointers so that the handle's own fields are assigned; a list of plain values
    // would fill copies and leave the handle empty.
    for (auto* action :
         {&h.resetIdleTimer, &h.toggleSelect, &h.toggleErase, &h.toggleFilled, &h.toggleSampleColor,
          &h.addText, &h.addImages, &h.addVideo, &h.addAudio, &h.togglePaper, &h.addArtboard,
          &h.rotateLastArtboard, &h.removeLastArtboard, &h.undoStroke, &h.clearAll, &h.done}) {
      *action = counter<>(editor);
    }
    h.setTool = counter<CanvasTool>(editor);
    h.setStrokeWidth = counter<double>(editor);
    h.setInkColour = counter<QRgb>(editor);
    h.setBackground = counter<std::optional<QRgb>>(editor);
    return h;
  }

  PageBlockToolbarController block(QWidget* editor) {
    PageBlockToolbarController h;
    h.owner = OwnerToken::make();
    for (auto* action : {&h.moveUp, &h.moveDown, &h.toggleHidden, &h.deleteBlock, &h.duplicateBlock,
                         &h.deselect, &h.wrapInGroup}) {
      *action = counter<>(editor);
    }
    h.toggleGrow = counter<>(editor);
    h.toggleTotals = counter<>(editor);
    h.moveIntoGroupAbove = counter<>(editor);
    h.setFrame = counter<const PageFrame&>(editor);
    h.setImage = counter<const PageImage&>(editor);
    h.sortRows = counter<int, bool>(editor);
    h.setQuestionType = counter<QuestionType>(editor);
    h.setSource = counter<const QString&>(editor);
    h.setSpace = counter<double>(editor);
    return h;
  }

  PageLayoutController layout(QWidget* editor) {
    // Also filled by position: owner, the layout, its callback, then the flag.
    return {OwnerToken::make(), PageLayout{}, counter<const PageLayout&>(editor), true};
  }
};

// The member pointer chooses which handle to make and callbacks is how many callEvery runs for it.
// The first round proves that the guarded callbacks still work while the editor lives, so the
// unchanged count in the second round cannot come from callbacks that were dead all along.
template <class Handle>
void expectInertOnceEditorIsGone(Container& container, const HandleCell<Handle>& cell,
                                 Handle (CountingHandles::*make)(QWidget*), int callbacks) {
  // New for each call, so the count starts at 0 for each kind of handle.
  CountingHandles handles;
  auto editor = std::make_unique<QWidget>();
  publishHandle(container, cell, editor.get(), (handles.*make)(editor.get()));
  // A copy, not a reference, so the calls below do not depend on what the cell holds later.
  const Handle held = *container.read(cell);  // a popover keeps the handle it opened with
  callEvery(held);
  EXPECT_EQ(*handles.calls, callbacks) << cell.name();
  editor.reset();
  callEvery(held);
  EXPECT_EQ(*handles.calls, callbacks) << cell.name();
}

TEST_F(HandleCellsTest, ACallbackOfAHandleWhoseEditorWasDeletedDoesNothing) {
  // Each number is the count of calls in the matching callEvery: 1 + 2 = 3 for the format handle,
  // 16 + 4 = 20 for the canvas, 7 + 3 + 6 = 16 for the block and 1 for the layout.
  expectInertOnceEditorIsGone(container(), descriptionFormatControllerProvider,
                              &CountingHandles::format, 3);
  expectInertOnceEditorIsGone(container(), canvasToolbarProvider, &CountingHandles::canvas, 20);
  expectInertOnceEditorIsGone(container(), pageBlockToolbarProvider, &CountingHandles::block, 16);
  expectInertOnceEditorIsGone(container(), pageLayoutToolbarProvider, &CountingHandles::layout, 1);
}

TEST_F(HandleCellsTest, AbsentKindFieldsStayAbsentWhenGuarded) {
  QObject editor;
  // Publishing wraps the callbacks in a guard. An empty one must not come out as a guard around
  // nothing, because it would then test as present although calling it has no effect.
  publishHandle(container(), pageBlockToolbarProvider, &editor, blockHandle(OwnerToken::make()));
  // Refers to the value inside the cell, which holds for this test because nothing publishes or
  // releases after this line.
  const auto& held = *container().read(pageBlockToolbarProvider);
  EXPECT_EQ(held.space, 16);
  EXPECT_FALSE(held.setSpace);
  EXPECT_FALSE(held.frame);
  EXPECT_FALSE(held.setFrame);
  EXPECT_FALSE(held.moveIntoGroupAbove);
  // A plain callback rather than an optional one, and it too must still test as empty after
  // publishing.
  EXPECT_FALSE(held.moveUp);
}

}  // namespace
}  // namespace nolvex
