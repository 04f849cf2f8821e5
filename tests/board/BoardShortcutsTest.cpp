/*
 * Runs board shortcuts by finding an entry in the shortcut table by its key text and calling its
 * action on the container, so no key event or widget takes part. Set-up stores two cards, joins
 * them with a string, opens the board and selects both, and the tests start from there. Outcomes
 * are read from the stored rows, the controller's state and the undo stack.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/shell/HomeSurfaceCells.h"
#include "widgets/home/ShortcutTable.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// The moodboard on screen with two cards on the global board joined by a string, both selected.
class BoardShortcutsTest : public testing::BoardFixture {
 protected:
  void SetUp() override {
    a = card({100, 100});
    b = card({500, 100});
    ASSERT_TRUE(boards().connectBoardItems(a.id, b.id));
    openBoard(container());
    (void)container().read(boardItemsProvider);
    drainEvents();
    controller().selectItems({a.id, b.id});
    // Arrow actions leave cards alone while this is false, so a set-up that fails to bring the
    // board on screen stops here instead of looking like a broken nudge.
    ASSERT_TRUE(container().read(boardIsOnScreenProvider));
  }

  MoodboardController& controller() { return container().read(moodboardControllerProvider); }

  // Runs the first entry whose text equals keys exactly, then drains events so the test reads
  // settled state. A failed assertion here returns from press alone; the calling test carries on.
  void press(const QString& keys) {
    for (const ShortcutEntry& entry : kShortcuts()) {
      if (entry.keys == keys) {
        ASSERT_TRUE(entry.action) << keys.toStdString();
        entry.action(container());
        drainEvents();
        return;
      }
    }
    FAIL() << "no shortcut " << keys.toStdString();
  }
  // Reads the row anew, since a and b keep the values they were created with. A missing row gives
  // (-1, -1).
  QPointF at(const BoardItem& item) {
    const auto row = stored(item.id);
    return row ? QPointF(row->x, row->y) : QPointF(-1, -1);
  }
  std::size_t connectionCount() {
    auto all = boards().boardConnections();
    return all ? all->size() : 0;
  }

  BoardItem a;
  BoardItem b;
};

TEST_F(BoardShortcutsTest, ArrowsNudgeTheSelectedCardsAsOneStep) {
  struct Case {
    const char* keys;
    QPointF shift;
  };
  const QPointF startA = at(a);
  const QPointF startB = at(b);
  QPointF total;
  for (const Case& step :
       {Case{"↑", {0, -1}}, Case{"↓", {0, 1}}, Case{"Shift+↑", {0, -5}}, Case{"Shift+↓", {0, 5}},
        Case{"←", {-1, 0}}, Case{"→", {1, 0}}, Case{"Shift+←", {-5, 0}}, Case{"Shift+→", {5, 0}}}) {
    const int steps = undo().undoCount();
    press(QString::fromUtf8(step.keys));
    // Shifts add up across the loop: after Shift+↑ total is (0, -5), and Shift+↓ brings it back to
    // (0, 0).
    total += step.shift;
    EXPECT_EQ(at(a), startA + total) << step.keys;
    EXPECT_EQ(at(b), startB + total) << step.keys;
    EXPECT_EQ(undo().undoCount(), steps + 1) << step.keys;
    EXPECT_EQ(undo().state().undoLabel, std::optional<QString>("Nudge card")) << step.keys;
  }
}

TEST_F(BoardShortcutsTest, ArrowsLeaveCardsAloneWhileTheBoardIsOffScreen) {
  container().set(moodboardOpenProvider, false);
  ASSERT_FALSE(container().read(boardIsOnScreenProvider));
  const int steps = undo().undoCount();
  press(QString::fromUtf8("↑"));
  press(QString::fromUtf8("Shift+↓"));
  EXPECT_EQ(at(a), QPointF(a.x, a.y));
  EXPECT_EQ(undo().undoCount(), steps);
}

TEST_F(BoardShortcutsTest, DeleteRemovesTheCardsAndStringsAsOneUndoableStep) {
  ASSERT_EQ(connectionCount(), 1u);
  press("Delete");
  EXPECT_FALSE(stored(a.id));
  EXPECT_FALSE(stored(b.id));
  EXPECT_EQ(connectionCount(), 0u);
  EXPECT_TRUE(controller().state().selectedItemIds.isEmpty());
  // The label counts the two cards and leaves out the string that went with them.
  EXPECT_EQ(undo().state().undoLabel, std::optional<QString>("Delete 2 cards"));

  press("Ctrl+Z");
  EXPECT_TRUE(stored(a.id));
  EXPECT_TRUE(stored(b.id));
  EXPECT_EQ(connectionCount(), 1u);
}

TEST_F(BoardShortcutsTest, CtrlDCopiesTheOneSelectedCardAndSelectsTheCopy) {
  press("Ctrl+D");
  auto all = boards().boardItems(std::nullopt);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->size(), 2u) << "two cards selected: nothing is copied";

  controller().selectItem(a.id);
  press("Ctrl+D");
  all = boards().boardItems(std::nullopt);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 3u);
  const auto copy = controller().state().selectedItemId();
  ASSERT_TRUE(copy);
  EXPECT_NE(*copy, a.id);
  EXPECT_NE(*copy, b.id);
  EXPECT_EQ(stored(*copy)->content, a.content);
}

TEST_F(BoardShortcutsTest, EscClosesTheBoardAndForgetsItsSelectionKeepingTheViewport) {
  // The pan comes before the board of t1 is opened, so the final check covers the viewport
  // surviving both the switch and Esc.
  controller().panBy({12, 34});
  openBoard(container(), QString("t1"));
  press("Esc");
  EXPECT_FALSE(container().read(moodboardOpenProvider));
  EXPECT_EQ(container().read(openBoardBlockProvider), std::nullopt);
  EXPECT_TRUE(controller().state().selectedItemIds.isEmpty());
  EXPECT_EQ(controller().state().viewport, (BoardViewport{{12, 34}, 1}));
}

}  // namespace
}  // namespace nolvex
