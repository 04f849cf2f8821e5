#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "journeys/Journey.h"
#include "state/dashboard/HeroCells.h"
#include "widgets/hero/HeroStyle.h"

namespace nolvex::testing {
namespace {

class TileKeyboardJourney : public Journey {
 protected:
  // Where the stored layout places the tile.
  QPoint stored(HeroTile tile) {
    for (const HeroTilePlacement& placement : container().read(heroLayoutProvider).tiles) {
      if (placement.tile == tile) return {int(placement.x), int(placement.y)};
    }
    return {-1, -1};
  }

  QPoint shownAt(const QString& tile) {
    const auto shown = find(tile);
    return shown ? shown->rect.topLeft() : QPoint(-1, -1);
  }
};

// Tab reaches a tile's drag handle, named for what it moves; the arrow keys move the tile a
// step of the canvas grid (five with Shift), stored and shown, and the keyboard stays on the
// handle for the next step.
TEST_F(TileKeyboardJourney, TheArrowKeysMoveATileByItsHandle) {
  const QString handle = QStringLiteral("Move Timer — arrow keys");
  ASSERT_TRUE(tabTo(handle, 80)) << "focused: " << focusedName().toStdString();
  const QPoint storedBefore = stored(HeroTile::timer);
  const QPoint shownBefore = shownAt(QStringLiteral("Timer"));
  ASSERT_GE(storedBefore.x(), 0);

  press(QKeySequence(Qt::Key_Right));
  EXPECT_EQ(stored(HeroTile::timer), storedBefore + QPoint(HeroStyle::kGridStep, 0));
  EXPECT_EQ(shownAt(QStringLiteral("Timer")), shownBefore + QPoint(HeroStyle::kGridStep, 0));
  EXPECT_EQ(focusedName(), handle);

  const int major = HeroStyle::kGridStep * HeroStyle::kGridMajorEvery;
  press(QKeySequence(Qt::SHIFT | Qt::Key_Down));
  EXPECT_EQ(stored(HeroTile::timer), storedBefore + QPoint(HeroStyle::kGridStep, major));
  EXPECT_EQ(focusedName(), handle);

  press(QKeySequence(Qt::Key_Left));
  press(QKeySequence(Qt::SHIFT | Qt::Key_Up));
  EXPECT_EQ(stored(HeroTile::timer), storedBefore);
  EXPECT_EQ(shownAt(QStringLiteral("Timer")), shownBefore);
}

}  // namespace
}  // namespace nolvex::testing
