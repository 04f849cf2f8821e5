/*
 * Runs the whole home screen on an empty store, creates a task with the toolbar button and takes
 * it back with undo. After each click the test follows the change through the store, the
 * selection, the drawn timeline and the toolbar. Effects may arrive later than the click, so the
 * store and the drawing are polled with waitUntil().
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>

#include "PointerInput.h"
#include "core/cells/Container.h"
#include "screens/HomeScreen.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "theme/ThemeCells.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/timeline/TimelineCanvas.h"
#include "widgets/toolbar/CreateAndFocusButton.h"
#include "widgets/toolbar/TimelineToolbar.h"

namespace nolvex {
namespace {

using testing::tap;
using testing::waitUntil;

// The home screen as a new user first sees it, driven through its buttons.
class QuickCreateEndToEndTest : public testing::AppFixture {
 protected:
  QuickCreateEndToEndTest() {
    // The theme fetch is answered at once with an empty result. It has to be replaced before the
    // screen is built, or the screen could start with the real one.
    container().overrideWith(remoteThemesFetchProvider,
                             RemoteThemesFetch([](auto done) { done({}); }));
    screen_ = std::make_unique<HomeScreen>(container());
    screen_->resize(1360, 860);
    screen_->show();
    testing::drainEvents();
  }

  // A failed read is reported as a test failure and then counts as empty, so nothing is
  // dereferenced.
  TaskBlocks stored() {
    auto all = container().read(taskRepositoryProvider)->tasks().getAllBlocks();
    EXPECT_TRUE(all);
    return all ? *all : TaskBlocks{};
  }

  // Looks in the canvas's last layout, which can lag behind the store.
  bool drawn(const QString& id) {
    auto* canvas = screen_->findChild<TimelineCanvas*>();
    return canvas && canvas->lastLayout().blocks.rects.contains(id);
  }

  void click(QWidget* button) { tap(button, button->rect().center()); }

  std::unique_ptr<HomeScreen> screen_;
};

TEST_F(QuickCreateEndToEndTest, BlockThenUndoAddsAndTakesAwayTheTaskEverywhere) {
  auto* toolbar = screen_->findChild<TimelineToolbar*>();
  ASSERT_TRUE(toolbar);
  auto* create = screen_->findChild<CreateAndFocusButton*>();
  ASSERT_TRUE(create);
  ASSERT_TRUE(screen_->findChild<TimelineCanvas*>());
  ASSERT_TRUE(stored().empty());
  EXPECT_FALSE(toolbar->undoButton()->isEnabled());

  click(create->createHalf());
  ASSERT_TRUE(waitUntil([&] { return stored().size() == 1; }));
  // Copied, because the id is still needed after undo has emptied the store.
  const TaskBlock made = stored().front();
  // 1800 seconds: a new block lasts half an hour.
  EXPECT_EQ(made.start.secsTo(made.end), 1800);
  EXPECT_EQ(container().read(selectionProvider).state().ids(), QStringList{made.id});
  EXPECT_TRUE(waitUntil([&] { return drawn(made.id); }));
  EXPECT_EQ(toolbar->choice().row, ToolbarRow::task);
  EXPECT_EQ(toolbar->undoButton()->toolTip(), QStringLiteral("Undo Create block"));

  click(toolbar->undoButton());
  EXPECT_TRUE(waitUntil([&] { return stored().empty(); }));
  EXPECT_TRUE(waitUntil([&] { return !drawn(made.id); }));
  EXPECT_EQ(toolbar->redoButton()->toolTip(), QStringLiteral("Redo Create block"));
}

}  // namespace
}  // namespace nolvex
