/*
 * Checks how a view lens is taken from the workspace and put back. Capturing reads the view, the
 * board grouping and the table sort from the container; applying writes them, each part on its
 * own, so one that is absent or unknown leaves its cell as it was. The steps inside a test build
 * on each other, and the expected values include what earlier steps left behind.
 */
#include <gtest/gtest.h>

#include "core/cells/Container.h"
#include "state/shell/ViewLensState.h"
#include "state/shell/WorkspaceCells.h"
#include "support/AppFixture.h"

namespace nolvex::testing {
namespace {

class ViewLensState : public AppFixture {};

TEST_F(ViewLensState, CaptureSetsAllFourParts) {
  EXPECT_EQ(captureViewLens(container()),
            (ViewLens{QStringLiteral("timeline"), QStringLiteral("day"), QStringLiteral("start"),
                      false}));
  EXPECT_EQ(captureViewLens(container()).describe(), "Timeline, by day, by start");
  // The sort's flag means ascending, so false here comes out as "descending" in the lens text.
  container().set(tableSortProvider, TableSort{QStringLiteral("due"), false});
  container().set(workspaceViewProvider, WorkspaceView::Month);
  EXPECT_EQ(captureViewLens(container()).describe(), "Month, by day, by due, descending");
}

TEST_F(ViewLensState, ApplyingSetsEachKnownPartOnItsOwn) {
  applyViewLens(container(), std::nullopt);
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Timeline);

  // "shelf" is not a known grouping, so the board stays by day while the other parts still apply.
  // A missing direction counts as ascending.
  applyViewLens(container(), ViewLens{QStringLiteral("board"), QStringLiteral("shelf"),
                                      QStringLiteral("prop:effort"), std::nullopt});
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Board);
  EXPECT_EQ(container().read(boardGroupingProvider), BoardGrouping::Day);
  EXPECT_EQ(container().read(tableSortProvider), (TableSort{QStringLiteral("prop:effort"), true}));

  // The unknown view keeps Board from the step before, and the grouping changes to Tag all the
  // same.
  applyViewLens(container(), ViewLens{QStringLiteral("gallery-wall"), QStringLiteral("tag"),
                                      std::nullopt, true});
  EXPECT_EQ(container().read(workspaceViewProvider), WorkspaceView::Board);
  EXPECT_EQ(container().read(boardGroupingProvider), BoardGrouping::Tag);
  EXPECT_EQ(container().read(tableSortProvider), (TableSort{QStringLiteral("prop:effort"), true}))
      << "without a sort column the direction alone changes nothing";

  // Descending in the lens becomes false in the sort, the reverse of what capturing does.
  applyViewLens(container(), ViewLens{std::nullopt, std::nullopt, QStringLiteral("due"), true});
  EXPECT_EQ(container().read(tableSortProvider), (TableSort{QStringLiteral("due"), false}));
}

}  // namespace
}  // namespace nolvex::testing
