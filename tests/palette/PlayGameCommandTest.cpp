/*
 * Types "Play a game" into the command palette and runs the highlighted row, then checks that the
 * palette has gone, that no pending-area sheet took its place and that the game hub's open flag is
 * set.
 */
#include <gtest/gtest.h>

#include "PaletteFixture.h"
#include "core/cells/Container.h"
#include "state/shell/HomeSurfaceCells.h"
#include "widgets/palette/CommandPalette.h"
#include "widgets/palette/PaletteOpeners.h"
#include "widgets/palette/PendingAreaSheet.h"

namespace nolvex {
namespace {

class PlayGameCommandTest : public testing::PaletteFixture {};

TEST_F(PlayGameCommandTest, ClosesThePaletteAndOpensTheGameHub) {
  showCommandPalette(container(), &window());
  sheet<CommandPalette>()->queryChanged("Play a game");
  sheet<CommandPalette>()->runHighlighted();
  testing::drainEvents();
  EXPECT_EQ(overlay(), nullptr);
  EXPECT_EQ(sheet<PendingAreaSheet>(), nullptr);
  EXPECT_TRUE(container().read(gameHubOpenProvider));
}

}  // namespace
}  // namespace nolvex
