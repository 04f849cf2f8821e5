#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "state/board/BoardCells.h"
#include "state/board/MoodboardController.h"
#include "state/board/OpenBoard.h"
#include "state/repository/BlockExistenceCells.h"
#include "state/shell/HomeSurfaceCells.h"

namespace nolvex {
namespace {

using testing::drainEvents;

class BoardCellsTest : public testing::BoardFixture {
 protected:
  QStringList openBoardIds() {
    const auto& items = container().read(boardItemsProvider);
    QStringList ids;
    if (items.hasValue()) {
      for (const BoardItem& item : items.value()) ids.append(item.id);
    }
    return ids;
  }
};

TEST_F(BoardCellsTest, TheItemsFollowTheOpenBoardAndEveryWrite) {
  const BoardItem global = card({0, 0});
  const BoardItem owned = card({0, 0}, QString("t1"));
  auto& c = container();
  (void)c.read(boardItemsProvider);
  drainEvents();
  EXPECT_EQ(openBoardIds(), QStringList({global.id}));

  openBoard(c, QString("t1"));
  // Never the last board's cards: loading, or already the new board's.
  if (const BoardItems* now = currentBoardItems(c)) {
    ASSERT_EQ(now->size(), 1u);
    EXPECT_EQ(now->front().id, owned.id);
  }
  drainEvents();
  EXPECT_EQ(openBoardIds(), QStringList({owned.id}));
  ASSERT_NE(currentBoardItems(c), nullptr);

  const BoardItem second = card({400, 0}, QString("t1"));
  drainEvents();
  EXPECT_EQ(openBoardIds(), QStringList({owned.id, second.id}));
}

TEST_F(BoardCellsTest, ConnectionsOfEveryBoardAreDelivered) {
  const BoardItem a = card({0, 0});
  const BoardItem b = card({400, 0});
  const BoardItem c1 = card({0, 0}, QString("t1"));
  const BoardItem c2 = card({400, 0}, QString("t1"));
  ASSERT_TRUE(boards().connectBoardItems(a.id, b.id));
  ASSERT_TRUE(boards().connectBoardItems(c1.id, c2.id));
  (void)container().read(boardConnectionsProvider);
  drainEvents();
  ASSERT_TRUE(container().read(boardConnectionsProvider).hasValue());
  EXPECT_EQ(container().read(boardConnectionsProvider).value().size(), 2u);
}

TEST_F(BoardCellsTest, BoardCellsLiveWhenNobodyWatches) {
  auto& c = container();
  (void)c.read(boardItemsProvider);
  (void)c.read(boardConnectionsProvider);
  (void)c.read(blocksWithBoardsProvider);
  (void)c.read(moodboardControllerProvider);
  drainEvents();
  EXPECT_TRUE(c.isAlive(boardItemsProvider));
  EXPECT_TRUE(c.isAlive(boardConnectionsProvider));
  EXPECT_TRUE(c.isAlive(blocksWithBoardsProvider));
  EXPECT_TRUE(c.isAlive(moodboardControllerProvider));
}

TEST_F(BoardCellsTest, OpeningKeepsTheViewStateAndClosingResetsAllButTheViewport) {
  auto& c = container();
  auto& controller = c.read(moodboardControllerProvider);
  controller.setViewSize({800, 600});
  controller.panBy({30, 40});
  controller.selectItems({"a", "b"});
  openBoard(c, QString("t1"));
  EXPECT_EQ(controller.state().selectedItemIds, QStringList({"a", "b"}));

  closeBoard(c);
  EXPECT_FALSE(c.read(moodboardOpenProvider));
  EXPECT_EQ(c.read(openBoardBlockProvider), std::nullopt);
  MoodboardState expected;
  expected.viewport = BoardViewport{{30, 40}, 1};
  EXPECT_EQ(controller.state(), expected);

  int published = 0;
  QObject::connect(&controller, &Notifier::changed, [&] { ++published; });
  controller.beginEditing("x");
  closeBoard(c);
  EXPECT_EQ(published, 2);
  EXPECT_EQ(controller.state(), expected);
}

}  // namespace
}  // namespace nolvex
