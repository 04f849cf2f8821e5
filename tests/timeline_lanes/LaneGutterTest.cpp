// The lane gutter in the timeline area: collapsing, renaming, deleting and adding lanes.

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "LanesFixture.h"
#include "state/shell/InputMode.h"
#include "state/timeline/TimelineModeCells.h"
#include "widgets/common/SnackBar.h"
#include "widgets/home/TimelineArea.h"
#include "widgets/timeline/InkIconButton.h"
#include "widgets/timeline/gutter/AddTrackButton.h"
#include "widgets/timeline/gutter/LaneGutter.h"
#include "widgets/timeline/gutter/LaneRename.h"
#include "widgets/timeline/gutter/TrackGutterHeader.h"
#include "widgets/timeline/gutter/TrackHeaderGutter.h"
#include "widgets/timeline/gutter/TrackHeaderTile.h"

namespace nolvex::testing {
namespace {

// A rename yields the trimmed text, or nothing if that is blank or equals the current name. The
// comparison comes after trimming, so added spaces alone are no rename.
TEST(LaneRenameTest, TrimmedNewNamesOnly) {
  EXPECT_EQ(laneRenameTarget("  Deep work ", "Lane 1"), QString("Deep work"));
  EXPECT_FALSE(laneRenameTarget("   ", "Lane 1"));
  EXPECT_FALSE(laneRenameTarget("", "Lane 1"));
  EXPECT_FALSE(laneRenameTarget(" Lane 1 ", "Lane 1"));
}

// Drives the gutter inside a real TimelineArea, so clicks, edits and the snack bar work together
// through the shared container and database. The gutter starts collapsed, so tests that use the
// names call expand() first.
class LaneGutterTest : public LanesFixture {
 protected:
  LaneGutterTest() {
    // The area is already built when this runs, so the lane reaches it as a change and needs the
    // drainEvents below.
    addLane("focus", "Focus", 1);
    area_.resize(1200, 400);
    // Child widgets report isVisible() only when their parents are shown, so the visibility checks
    // depend on this.
    area_.show();
    drainEvents();
  }

  LaneGutter& gutter() { return *area_.gutter(); }
  // Null when no tile exists for that lane, as after a deletion. Ask again after a change instead
  // of keeping the pointer.
  TrackHeaderTile* tile(const QString& id) { return gutter().names()->tileFor(id); }
  // The chevron toggles, so a second call would collapse the gutter again.
  void expand() {
    gutter().header()->chevron()->click();
    drainEvents();
  }
  // Goes through the tile's own editing steps. The events are drained afterwards so that the
  // stored name and the tile agree before they are checked.
  void rename(const QString& id, const QString& typed) {
    tile(id)->startEditing();
    tile(id)->field()->setText(typed);
    tile(id)->commit();
    drainEvents();
  }

  TimelineArea area_{container()};
};

TEST_F(LaneGutterTest, StartsCollapsedAndOpensOnTheChevron) {
  EXPECT_TRUE(container().read(trackGutterCollapsedProvider));
  EXPECT_EQ(gutter().width(), 22);
  InkIconButton* chevron = gutter().header()->chevron();
  EXPECT_EQ(chevron->toolTip(), QString("Show lane names"));
  // The tiles exist in the collapsed gutter too; they are merely hidden.
  ASSERT_NE(tile("focus"), nullptr);
  EXPECT_FALSE(tile("focus")->isVisible());
  EXPECT_FALSE(gutter().names()->addButton()->isVisible());

  expand();
  EXPECT_FALSE(container().read(trackGutterCollapsedProvider));
  EXPECT_EQ(gutter().width(), 116);
  EXPECT_EQ(chevron->toolTip(), QString("Collapse lane names"));
  EXPECT_TRUE(tile("focus")->isVisible());
  // Lanes are 58 px high, so the second one starts at 58 and the add button follows after two of
  // them, at 116.
  EXPECT_EQ(tile("focus")->geometry(), QRect(0, 58, 116, 58));
  EXPECT_EQ(gutter().names()->addButton()->geometry().top(), 2 * 58);

  // The names follow the lanes when they scroll.
  gutter().names()->setLaneScroll(40);
  // Scrolling by 40 moves the tile from 58 to 18 and the button from 116 to 76, so both keep their
  // distance.
  EXPECT_EQ(tile("focus")->geometry(), QRect(0, 58 - 40, 116, 58));
  EXPECT_EQ(gutter().names()->addButton()->geometry().top(), 2 * 58 - 40);
}

TEST_F(LaneGutterTest, RenamingTrimsAndBlankOrSameNamesRestore) {
  expand();
  rename("focus", "   ");
  EXPECT_EQ(lane("focus")->name, QString("Focus"));
  // The field takes the old name back as well, so the next edit does not start from blanks.
  EXPECT_EQ(tile("focus")->field()->text(), QString("Focus"));
  EXPECT_FALSE(tile("focus")->editing());

  rename("focus", "  Deep work  ");
  EXPECT_EQ(lane("focus")->name, QString("Deep work"));
  EXPECT_EQ(tile("focus")->name(), QString("Deep work"));
  // Renaming a lane leaves no undo step, and neither do adding and deleting one in the tests
  // below.
  EXPECT_EQ(undoSteps(), 0);
}

TEST_F(LaneGutterTest, TheFieldGoesWithTheEditAndTheTileLooksAsIfNeverEdited) {
  expand();
  TrackHeaderTile* edited = tile("focus");
  // Puts the pointer over the tile, as it would be during a real edit, so that hover effects are
  // part of what has to disappear later.
  QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
  QApplication::sendEvent(edited, &enter);
  edited->startEditing();
  drainEvents();
  ASSERT_TRUE(edited->field()->isVisible());
  edited->field()->setText(QStringLiteral("Deep work"));
  QKeyEvent enterKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(edited->field(), &enterKey);
  drainEvents();
  EXPECT_FALSE(edited->editing());
  EXPECT_FALSE(edited->field()->isVisible());
  EXPECT_FALSE(edited->field()->hasFocus());
  ASSERT_EQ(edited->name(), QString("Deep work"));

  // The pointer moves on to another lane: what stays is the name alone, drawn as a tile of that
  // name that was never edited draws it.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(edited, &leave);
  drainEvents();
  Track renamed = *lane("focus");
  TrackHeaderTile fresh(container(), renamed, gutter().names());
  // Three tile heights further down, which is clear of the two lanes' tiles, with the same size so
  // that the images can be compared.
  fresh.setGeometry(edited->geometry().translated(0, 3 * edited->height()));
  fresh.show();
  EXPECT_FALSE(edited->closeButton()->isVisible());
  // Compares the pixels, so a leftover of the field, the hover or the close button would show up
  // even if the tile's state looks right.
  EXPECT_EQ(edited->grab().toImage(), fresh.grab().toImage());
}

TEST_F(LaneGutterTest, APressOutsideTheFieldCommitsEvenWhereNothingTakesTheFocus) {
  expand();
  TrackHeaderTile* edited = tile("focus");
  edited->startEditing();
  edited->field()->setText(QStringLiteral("Errands"));
  // The other lane's tile takes no focus, so the field would keep it.
  TrackHeaderTile* other = tile("default");
  const QPointF inside(20, 20);
  // Sent to the other tile, not to the field. As no focus changes hands, losing the focus cannot
  // be what ends the edit; the press itself has to.
  QMouseEvent press(QEvent::MouseButtonPress, inside, other->mapToGlobal(inside), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(other, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, other->mapToGlobal(inside),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(other, &release);
  drainEvents();
  EXPECT_FALSE(edited->editing());
  EXPECT_FALSE(edited->field()->isVisible());
  EXPECT_EQ(lane("focus")->name, QString("Errands"));

  // Presses inside the field leave the edit going.
  edited->startEditing();
  // The counterpart: a press on the field, for example to place the cursor, must not commit.
  QMouseEvent inField(QEvent::MouseButtonPress, QPointF(4, 4),
                      edited->field()->mapToGlobal(QPointF(4, 4)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
  QApplication::sendEvent(edited->field(), &inField);
  EXPECT_TRUE(edited->editing());
  // Ends the edit that is still open before the widgets are torn down.
  edited->commit();
}

TEST_F(LaneGutterTest, RefusedDeleteShowsTheSnackForFourSeconds) {
  // A live task on the lane is what makes the delete refuse.
  addTask("t", "focus", at(9, 0), at(10, 0));
  expand();
  tile("focus")->closeButton()->click();
  drainEvents();
  EXPECT_TRUE(lane("focus"));
  SnackBar* snack = area_.snackBar();
  EXPECT_TRUE(snack->isVisible());
  EXPECT_EQ(snack->message(), QString("Move or delete this lane's tasks first"));
  // The full time is 4000 ms. Some of it has passed by the time this is read, so up to 200 ms are
  // allowed for.
  EXPECT_GT(snack->remainingMs(), 3800);
  EXPECT_LE(snack->remainingMs(), 4000);
}

TEST_F(LaneGutterTest, LaneWithOnlyTrashedTasksIsDeletedWithoutUndo) {
  // Only live tasks hold a lane; a trashed one does not keep it from being deleted.
  addTask("t", "focus", at(9, 0), at(10, 0), std::nullopt, /*deleted=*/true);
  expand();
  tile("focus")->deleteLane();
  drainEvents();
  EXPECT_FALSE(lane("focus"));
  EXPECT_FALSE(area_.snackBar()->isVisible());
  EXPECT_EQ(tile("focus"), nullptr);
  EXPECT_EQ(undoSteps(), 0);
}

TEST_F(LaneGutterTest, AddLaneAppendsTheNextNumberedLane) {
  addLane("l1", "Lane 1", 2);
  addLane("l4", "Lane 4", 3);
  expand();
  gutter().names()->addButton()->click();
  drainEvents();
  const auto lanes = db().getAllTracks();
  ASSERT_TRUE(lanes.ok());
  // The new lane goes to the end and is numbered past Lane 4; the unused numbers 2 and 3 are not
  // filled in.
  EXPECT_EQ(lanes.value().back().name, QString("Lane 5"));
  EXPECT_NE(tile(lanes.value().back().id), nullptr);
  EXPECT_EQ(undoSteps(), 0);
}

TEST_F(LaneGutterTest, CloseButtonOnlyUnderThePointerWithAMouse) {
  expand();
  EXPECT_FALSE(tile("focus")->closeButton()->isVisible());
  // Touch has no hover that could reveal the button, so it is shown without a pointer over the
  // tile.
  container().set(inputKindProvider, InputKind::Touch);
  drainEvents();
  EXPECT_TRUE(tile("focus")->closeButton()->isVisible());
}

}  // namespace
}  // namespace nolvex::testing
