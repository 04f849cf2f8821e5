/*
 * Checks the popover that opens above a toolbar control: where its card is placed, what closes it
 * and who owns its content. The placement cases call the static calculation with plain rectangles.
 * The other tests open a real popover over a shown window, with a child widget as the control, and
 * count the calls of the closing callback. That callback runs at once, while the popover itself is
 * deleted later, so checks for its deletion come after the events are drained.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "PointerInput.h"
#include "support/AppFixture.h"
#include "widgets/common/toolbar/AbovePopover.h"
#include "widgets/toolbar/ToolbarStyle.h"

namespace nolvex {
namespace {

// The top is the control's top minus the height, but at least 8: 400 - 150 = 250, while 100 - 300
// falls below and becomes 8. The left edge follows the control and is held between 8 and 800 - 200
// - 8 = 592.
TEST(PopoverPlacementTest, AboveTheControlAndNeverCloserThanEightToAnEdge) {
  struct Case {
    const char* name;
    QRect control;
    QSize popover;
    // The height used for placing, separate from the real size: with 170 for a card of 150 the top
    // is 230 and the bottom 380, which leaves 20 above a control at 400.
    int height;
    QPoint topLeft;
  };
  const QSize overlay(800, 600);
  const std::vector<Case> cases{
      {"too tall for the room above", {50, 100, 30, 26}, {200, 300}, 300, {50, 8}},
      {"a matching height meets the control", {50, 400, 30, 26}, {200, 150}, 150, {50, 250}},
      {"a smaller estimate leaves a gap", {50, 400, 30, 26}, {200, 150}, 170, {50, 230}},
      {"at the right edge", {780, 400, 20, 26}, {200, 150}, 150, {592, 250}},
      {"at the left edge", {2, 400, 20, 26}, {200, 150}, 150, {8, 250}},
      {"taller than the window", {50, 400, 30, 26}, {200, 700}, 700, {50, 8}},
  };
  for (const Case& c : cases) {
    const QRect placed = AbovePopover::placement(c.control, overlay, c.popover, c.height);
    EXPECT_EQ(placed.topLeft(), c.topLeft) << c.name;
    // The size is never cut down, even for a card of 700 in a window of 600.
    EXPECT_EQ(placed.size(), c.popover) << c.name;
  }
}

class AbovePopoverTest : public testing::AppFixture {
 protected:
  AbovePopoverTest() {
    window_.resize(800, 600);
    control_ = new QWidget(&window_);
    control_->setGeometry(100, 400, 30, 26);
    // The window must be shown, because a control that is not visible gets no popover.
    window_.show();
  }

  // Content of a fixed size; the card adds its margin on every side.
  QWidget* content() {
    auto* child = new QWidget;
    child->setFixedSize(200, 100);
    return child;
  }

  // The content's height of 100 plus the margin above and below; passing the exact height makes
  // the card meet the control.
  int cardHeight() const { return 100 + 2 * ToolbarStyle::kPopoverMargin; }

  QWidget window_;
  QWidget* control_;
};

TEST_F(AbovePopoverTest, OpensAsAnOverlayWithItsBottomOnTheControlsTop) {
  int closed = 0;
  // A QPointer becomes null when the popover is deleted, which is how the tests see its end.
  QPointer<AbovePopover> popover =
      showAbovePopover(container(), control_, content(), cardHeight(), [&] { ++closed; });
  ASSERT_TRUE(popover);
  EXPECT_EQ(popover->parentWidget(), &window_);
  EXPECT_EQ(popover->geometry(), window_.rect());
  const QRect card = popover->cardWidget()->geometry();
  EXPECT_EQ(card.left(), 100);
  // QRect::bottom() is the last row inside the rectangle, so the edge itself is one further down.
  EXPECT_EQ(card.bottom() + 1, 400);
  EXPECT_EQ(closed, 0);
}

TEST_F(AbovePopoverTest, AClickInTheMarginKeepsItOpenAndAClickOutsideClosesIt) {
  int closed = 0;
  QPointer<AbovePopover> popover =
      showAbovePopover(container(), control_, content(), cardHeight(), [&] { ++closed; });
  QWidget* card = popover->cardWidget();
  testing::press(card, QPoint(2, 2));
  testing::release(card, QPoint(2, 2));
  EXPECT_TRUE(popover->isVisible());
  EXPECT_EQ(closed, 0);

  // The popover covers the whole window, so this is also a window position: well to the right of
  // and above the card.
  testing::press(popover, QPoint(600, 100));
  EXPECT_EQ(closed, 1);
  testing::drainEvents();
  EXPECT_FALSE(popover);
}

TEST_F(AbovePopoverTest, EscapeOrTheContentClosingItselfEndsIt) {
  int closed = 0;
  QPointer<AbovePopover> popover =
      showAbovePopover(container(), control_, content(), cardHeight(), [&] { ++closed; });
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Sent to the card and not to the popover, so the key has to work from inside the card as well.
  QApplication::sendEvent(popover->cardWidget(), &escape);
  EXPECT_EQ(closed, 1);

  QWidget* child = content();
  // Opened before any events are drained, so a new popover can follow directly on a closed one.
  // The counter is shared and goes on from 1.
  popover = showAbovePopover(container(), control_, child, cardHeight(), [&] { ++closed; });
  QPointer<QWidget> childGuard(child);
  child->close();
  EXPECT_EQ(closed, 2);
  testing::drainEvents();
  EXPECT_FALSE(popover);
  EXPECT_FALSE(childGuard);  // the content goes with it
}

TEST_F(AbovePopoverTest, WithoutAControlOnScreenNothingShowsAndItCompletesAtOnce) {
  int closed = 0;
  QPointer<QWidget> child(content());
  EXPECT_FALSE(showAbovePopover(container(), nullptr, child, 100, [&] { ++closed; }));
  EXPECT_EQ(closed, 1);
  // The content is taken over even when nothing opens, and it is deleted before the call returns.
  EXPECT_FALSE(child);
  // A hidden control is treated like a null one.
  control_->hide();
  EXPECT_FALSE(showAbovePopover(container(), control_, content(), 100, [&] { ++closed; }));
  EXPECT_EQ(closed, 2);
}

TEST_F(AbovePopoverTest, ItFollowsTheWindowsSize) {
  // With a height of 300 the card starts at 400 - 300 = 100. The closing callback may be left out.
  QPointer<AbovePopover> popover = showAbovePopover(container(), control_, content(), 300);
  EXPECT_EQ(popover->cardWidget()->y(), 100);
  // Moved before the resize so that the new placement starts from 200: 200 - 300 is negative, and
  // the card stops at the edge distance.
  control_->move(100, 200);
  window_.resize(800, 380);
  testing::drainEvents();
  EXPECT_EQ(popover->geometry(), window_.rect());
  EXPECT_EQ(popover->cardWidget()->y(), ToolbarStyle::kPopoverEdge);
}

}  // namespace
}  // namespace nolvex
