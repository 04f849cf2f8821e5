/*
 * Exercises the selection notifier, the workspace cells with their scale and width helpers, and
 * the name tables of the shell's enums. The selection tests act on one notifier read from the
 * fixture's container while a subscription counts its publishes. Ids and counts build up from call
 * to call, so moving a line changes the later expectations. The other tests need no fixture.
 */
#include <gtest/gtest.h>

#include "state/shell/Selection.h"
#include "state/shell/WorkspaceCells.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

class SelectionTest : public testing::AppFixture {
 protected:
  SelectionNotifier& selection() { return container().read(selectionProvider); }
  int publishes = 0;
  // Declared after the counter it writes to, so it is destroyed first and cannot count into a dead
  // member.
  Subscription counting = container().subscribe(selectionProvider,
                                                [this](SelectionNotifier&) { ++publishes; });
};

TEST_F(SelectionTest, OperationsKeepOrderWithoutDuplicates) {
  EXPECT_EQ(selection().selectMany({"a", "a", "b"}).ids(), (QStringList{"a", "b"}));
  EXPECT_TRUE(selection().state().isMulti());
  EXPECT_EQ(selection().addMany({"b", "c"}).ids(), (QStringList{"a", "b", "c"}));
  selection().removeIfPresent({"b", "zz"});
  EXPECT_EQ(selection().state().ids(), (QStringList{"a", "c"}));

  selection().toggle("a");
  selection().toggle("a");  // back, at the end
  EXPECT_EQ(selection().state().ids(), (QStringList{"c", "a"}));
  selection().toggle("x");
  selection().toggle("x");
  EXPECT_EQ(selection().state().ids(), (QStringList{"c", "a"}));

  EXPECT_EQ(selection().selectOnly("c").soleId(), std::optional<QString>("c"));
  // One publish for each call above that changes the selection: selectMany, addMany,
  // removeIfPresent, four toggles and selectOnly make 8. Subscribing itself adds none.
  EXPECT_EQ(publishes, 8);
}

TEST_F(SelectionTest, RepeatedSelectPublishesButClearingNothingDoesNot) {
  selection().selectOnly("a");
  selection().selectOnly("a");
  selection().addMany({"a"});
  // The second and third calls leave the ids as they were and still publish.
  EXPECT_EQ(publishes, 3);
  selection().clear();
  selection().clear();
  EXPECT_EQ(publishes, 4);
  EXPECT_FALSE(selection().state().hasSelection());
}

TEST(WorkspaceTest, StartValuesAndContentScaleSteps) {
  Container container;
  EXPECT_EQ(container.read(workspaceViewProvider), WorkspaceView::Timeline);
  EXPECT_EQ(container.read(boardGroupingProvider), BoardGrouping::Day);
  EXPECT_EQ(container.read(tableSortProvider), (TableSort{"start", true}));
  EXPECT_EQ(container.read(contentScaleProvider), 1.0);

  struct Case {
    int direction;
    double from, to;
  };
  // The ends hold at 0.8 and 1.5. A value between steps can pass its neighbour: 0.95 stepped down
  // gives 0.8, not 0.9.
  for (const Case& c : {Case{+1, 1.0, 1.15}, Case{+1, 1.5, 1.5}, Case{-1, 0.8, 0.8},
                        Case{-1, 0.95, 0.8}, Case{+1, 0.85, 0.9}, Case{-1, 9.0, 1.3}}) {
    EXPECT_DOUBLE_EQ(stepContentScale(c.direction, c.from), c.to) << c.from << " " << c.direction;
  }
  // The bound is exclusive: 700 itself is no longer compact.
  EXPECT_TRUE(isCompactWidth(699.5));
  EXPECT_FALSE(isCompactWidth(700));
}

TEST(ShellEnumsTest, NamesRoundTripAndUnknownFallsBack) {
  EXPECT_EQ(kWorkspaceViewNames.fromName("gallery"), WorkspaceView::Gallery);
  EXPECT_EQ(kWorkspaceViewNames.fromName("kanban"), WorkspaceView::Timeline);
  EXPECT_EQ(kClearAttachmentsPolicyNames.fromName("After24h"), ClearAttachmentsPolicy::Never);
  EXPECT_EQ(kClearAttachmentsPolicyNames.nameOf(ClearAttachmentsPolicy::Weekly), "weekly");
  EXPECT_EQ(kActiveSurfaceNames.nameOf(ActiveSurface::MultiSelect), "multiSelect");
}

}  // namespace
}  // namespace nolvex
