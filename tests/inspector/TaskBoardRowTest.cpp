// The task's board row: its caption and shown area, the board surface it draws, and what a tap
// opens.

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>

#include "core/cells/Container.h"
#include "models/board/BoardLayout.h"
#include "models/page/ContentFrame.h"
#include "state/board/BoardCells.h"
#include "state/board/OpenBoard.h"
#include "state/repository/BoardStore.h"
#include "state/repository/TaskFieldStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/shell/Selection.h"
#include "support/AppFixture.h"
#include "widgets/board/BoardSurface.h"
#include "widgets/inspector/FramedPreview.h"
#include "widgets/inspector/TaskBoardRow.h"

namespace nolvex {
namespace {

using testing::drainEvents;

// The helpers write through the container's own repository, so a row built on the same container
// sees those writes once events are drained.
class TaskBoardRowTest : public testing::AppFixture {
 protected:
  TaskRepository& repo() { return *container().read(taskRepositoryProvider); }
  // A failed create is recorded and gives an empty id, so the test goes on without reading a
  // missing value.
  QString task(const QString& title) {
    auto created = repo().tasks().createUnscheduled(title);
    EXPECT_TRUE(created);
    return created ? created.value().id : QString();
  }
  BoardItem card(QPointF at, const std::optional<QString>& blockId) {
    return repo().boards().addBoardItem(at, blockId, BoardItemKind::note).valueOr({});
  }
  // The events go straight to the row through sendEvent, so it need not be shown on a screen.
  // Draining afterwards lets queued cell changes settle before the caller looks.
  void click(QWidget& row, QPointF at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // The buttons argument is the state after the event: left is held on the press, and nothing
      // is held on the release.
      QMouseEvent event(type, at, row.mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(&row, &event);
    }
    drainEvents();
  }
};

TEST_F(TaskBoardRowTest, AnEmptyBoardOpensFullScreenOnlyWhileTheTaskMayBeEdited) {
  const QString id = task(QStringLiteral("Trip"));
  for (const bool openable : {false, true}) {
    // Selected anew in each round, so an empty selection after the tap can only come from opening
    // the board.
    container().read(selectionProvider).selectOnly(id);
    TaskBoardRow row(container(), id, openable);
    drainEvents();
    EXPECT_EQ(row.caption(), QStringLiteral("Visual board"));
    EXPECT_EQ(row.surface(), nullptr);
    click(row, {75, 48});
    EXPECT_EQ(container().read(openBoardBlockProvider), openable ? std::optional(id) : std::nullopt);
    EXPECT_EQ(container().read(selectionProvider).state().ids().isEmpty(), openable)
        << "opening hands the top pane to the board";
    // Shut the board here, so that it does not stay open into the next round or past the row's
    // life.
    closeBoard(container());
  }
}

TEST_F(TaskBoardRowTest, CardsAreDrawnInTheirBoundsOrTheStoredCropWithTheirOwnStringsOnly) {
  const QString id = task(QStringLiteral("Trip"));
  const BoardItem a = card({0, 0}, id);
  const BoardItem b = card({400, 100}, id);
  // This card has no block id, so it lies outside the task's board although it shares a position
  // with the first card.
  const BoardItem elsewhere = card({0, 0}, std::nullopt);
  (void)repo().boards().connectBoardItems(a.id, b.id);
  (void)repo().boards().connectBoardItems(a.id, elsewhere.id);
  TaskBoardRow row(container(), id, true);
  drainEvents();
  EXPECT_EQ(row.caption(), QStringLiteral("Board · 2"));
  // Cards measure 220 by 140, so these two span (0, 0) to (620, 240). A margin of 16 on every side
  // gives 652 by 272 starting at (-16, -16).
  EXPECT_EQ(row.shownArea(), QRectF(-16, -16, 400 + 220 + 32, 100 + 140 + 32));
  ASSERT_NE(row.surface(), nullptr);
  EXPECT_EQ(row.surface()->size(), QSize(652, 272));
  const auto& strings = container().read(boardConnectionsForBlockProvider(id));
  ASSERT_TRUE(strings.hasValue());
  ASSERT_EQ(strings.value().size(), 1u) << "a string to a card of another board is left out";
  EXPECT_EQ(strings.value()[0].toItemId, b.id);

  ContentFrame frame;
  // CropRect holds left, top, right and bottom rather than a size: 400 - 100 is 300 wide and 250 -
  // 50 is 200 high.
  frame.crop = CropRect{100, 50, 400, 250};
  ASSERT_TRUE(repo().boards().setBoardFrame(id, frame));
  drainEvents();
  EXPECT_EQ(row.shownArea(), QRectF(100, 50, 300, 200));
  EXPECT_EQ(row.surface()->size(), QSize(300, 200));

  frame.crop = CropRect{-200, -100, 900, 500};
  ASSERT_TRUE(repo().boards().setBoardFrame(id, frame));
  drainEvents();
  EXPECT_EQ(row.shownArea(), QRectF(-200, -100, 1100, 600))
      << "a crop beyond the cards leaves empty margins, as the PDF does";
  EXPECT_EQ(row.surface()->size(), QSize(1100, 600));
}

TEST_F(TaskBoardRowTest, ACardWithContentUnfoldsIntoThePreviewInsteadOfOpeningTheBoard) {
  const QString id = task(QStringLiteral("Trip"));
  // The cards start at x = 0, 250, 500, 750 and 1000, so the last one ends at 1220. With both
  // margins the preview's content is 1252 wide.
  for (int i = 0; i < 5; ++i) card({i * 250.0, 0}, id);
  TaskBoardRow row(container(), id, true);
  drainEvents();
  EXPECT_EQ(row.caption(), QStringLiteral("Board · 5"));
  // This is the same point that opens the empty board in the first test. With cards present the
  // tap unfolds the preview and leaves the open board unset.
  click(row, {75, 48});
  EXPECT_EQ(row.stage(), PreviewStage::preview);
  ASSERT_NE(row.preview(), nullptr);
  EXPECT_EQ(row.preview()->content(), QRectF(-16, -16, 4 * 250 + 220 + 32, 140 + 32));
  EXPECT_EQ(container().read(openBoardBlockProvider), std::nullopt);
}

TEST_F(TaskBoardRowTest, TheThumbnailIsDrawnAnewOnlyForNewCardsOrANewFrame) {
  const QString id = task(QStringLiteral("Trip"));
  card({0, 0}, id);
  TaskBoardRow row(container(), id, true);
  drainEvents();
  QImage image(row.size(), QImage::Format_ARGB32_Premultiplied);
  row.render(&image);
  // The second render with nothing changed must reuse the dot grid, so its counter stays at 1.
  row.render(&image);
  EXPECT_EQ(row.dotGridRenders(), 1);
  // The count is taken as a baseline rather than compared with a fixed number, because the checks
  // below concern only whether it grows.
  const int drawn = row.thumbnailRenders();

  ASSERT_TRUE(repo().fields().setTitle(id, QStringLiteral("Trip to the sea")));
  drainEvents();
  row.render(&image);
  EXPECT_EQ(row.thumbnailRenders(), drawn) << "a new title leaves the board as it was";

  card({300, 0}, id);
  drainEvents();
  EXPECT_GT(row.thumbnailRenders(), drawn);
  // A fresh baseline, so that the growth caused by the new card cannot pass for growth caused by
  // the frame.
  const int afterCard = row.thumbnailRenders();
  ContentFrame hidden;
  hidden.hidden = true;
  ASSERT_TRUE(repo().boards().setBoardFrame(id, hidden));
  drainEvents();
  EXPECT_GT(row.thumbnailRenders(), afterCard);
  // The grid is independent of cards and frame: one render has served the whole test.
  EXPECT_EQ(row.dotGridRenders(), 1);
}

TEST_F(TaskBoardRowTest, TheCrossTakesTheRowOffThePageInsteadOfOpeningTheBoard) {
  const QString id = task(QStringLiteral("Trip"));
  int removed = 0;
  TaskBoardRow row(container(), id, true, [&] { ++removed; });
  drainEvents();
  // The cross is hit 12 in from the right edge and 12 down from the top. The click must end there
  // and not also count as a tap on the board.
  click(row, {TaskBoardRow::kCardWidth - 12, 12});
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(container().read(openBoardBlockProvider), std::nullopt);
}

}  // namespace
}  // namespace nolvex
