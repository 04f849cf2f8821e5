/*
 * Drives the shared tooltip filter with synthetic pointer events and follows a tooltip from hover
 * to bubble. A hover makes a widget pending with a wait, the end of the wait shows the bubble, and
 * leaving, pressing, hiding the control or emptying its text takes it away. The filter's pending
 * and shown states are checked separately, since the wait is chosen before anything appears. Later
 * tests grab the bubble as an image and compare it with the theme.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "PointerInput.h"
#include "support/AppFixture.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "widgets/common/TooltipBubble.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/home/TopBar.h"
#include "widgets/month/MonthNavButton.h"
#include "widgets/timeline/InkIconButton.h"
#include "widgets/timeline/gutter/TrackGutterHeader.h"

namespace nolvex {
namespace {

using testing::hover;
using testing::waitUntil;

// A widget whose tooltip depends on where the pointer is, as the navigator's range bar does.
class HalfTipWidget final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // Answers the tooltip event itself, by point: the left half shows a text and the right half
  // hides it. Returning true in both cases marks the event as handled, so QWidget's default
  // handling does not run. At a width of 200 the border is x = 100, so 20 gets the text and 150
  // does not.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    if (help->pos().x() < width() / 2) {
      Tooltips::showText(this, help->globalPos(), QStringLiteral("Left half"));
    } else {
      Tooltips::hideText();
    }
    return true;
  }
};

// Offers two buttons with different texts, so that tests can move the pointer from one control to
// another. The filter comes from the base fixture and is not created here.
class TooltipTest : public testing::AppFixture {
 protected:
  TooltipTest() {
    window_.resize(600, 300);
    auto* layout = new QVBoxLayout(&window_);
    button_ = new QToolButton(&window_);
    button_->setToolTip(QStringLiteral("Settings"));
    // The gear's own look, whose style sheet once bled into its tooltip.
    button_->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"));
    button_->setFixedSize(40, 30);
    other_ = new QToolButton(&window_);
    other_->setToolTip(QStringLiteral("Other"));
    other_->setFixedSize(40, 30);
    layout->addWidget(button_);
    layout->addWidget(other_);
    window_.show();
    // Clears whatever the filter may be showing, so that the first hover of a test counts as a
    // fresh one and gets the full wait.
    filter().hideText();
  }

  TooltipFilter& filter() { return tooltips(); }
  // Both conditions count: the text alone would not prove that a bubble is on screen.
  bool shows(const QString& text) { return filter().isShowing() && filter().shownText() == text; }

  QWidget window_;
  QToolButton* button_;
  QToolButton* other_;
};

// Qt's own tooltip must stay hidden throughout, or the user would see two. The second hover moves
// the pointer from (10, 10) to (20, 12) within the button, and the bubble must not follow it.
TEST_F(TooltipTest, APlainTooltipWaitsTheThemesWaitThenShowsInTheThemedBubble) {
  hover(button_, QPoint(10, 10));
  EXPECT_EQ(filter().pendingFor(), button_);
  EXPECT_EQ(filter().pendingWaitMs(), TooltipLook::kWaitMs);
  EXPECT_FALSE(filter().isShowing());
  ASSERT_TRUE(waitUntil([&] { return shows("Settings"); }));
  EXPECT_EQ(filter().shownFor(), button_);
  EXPECT_FALSE(QToolTip::isVisible());

  // Moving within the control keeps the bubble where it is.
  const QPoint at = filter().bubble()->pos();
  hover(button_, QPoint(20, 12));
  EXPECT_TRUE(shows("Settings"));
  EXPECT_EQ(filter().bubble()->pos(), at);
}

// The inner widget has neither a text nor a wait of its own, so both must come from the button
// around it: 500 ms and "Settings". The bubble then counts as shown for the button, not for the
// child under the pointer.
TEST_F(TooltipTest, AWidgetMaySetItsOwnWaitAndAChildWithoutTextShowsItsParents) {
  Tooltips::setWait(button_, 500);
  EXPECT_EQ(Tooltips::waitOf(button_), 500);
  // A widget without its own wait gives an empty answer rather than the theme's number.
  EXPECT_FALSE(Tooltips::waitOf(other_));
  auto* inner = new QWidget(button_);
  inner->setGeometry(5, 5, 10, 10);
  inner->show();
  hover(inner, QPoint(2, 2));
  EXPECT_EQ(filter().pendingWaitMs(), 500);
  ASSERT_TRUE(waitUntil([&] { return shows("Settings"); }));
  EXPECT_EQ(filter().shownFor(), button_);
}

TEST_F(TooltipTest, DisabledControlsShowTheirTooltipsToo) {
  button_->setEnabled(false);
  hover(button_, QPoint(10, 10));
  ASSERT_TRUE(waitUntil([&] { return shows("Settings"); }));
}

// Qt sends this event after its own delay. It has to be swallowed, because the filter runs its own
// wait and a second answer would bring up Qt's tooltip beside the bubble.
TEST_F(TooltipTest, TheToolkitsOwnTooltipRequestIsAnsweredByNothing) {
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button_->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(button_, &help);
  QApplication::processEvents();
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_FALSE(filter().isShowing());
}

TEST_F(TooltipTest, ATooltipThatDependsOnThePointAsksTheWidget) {
  // The widget is a child of the window but not in its layout, so the geometry set by hand stays
  // and the x positions below keep their meaning.
  auto* half = new HalfTipWidget(&window_);
  half->setGeometry(300, 100, 200, 40);
  half->show();
  hover(half, QPoint(150, 10));
  EXPECT_EQ(filter().pendingWaitMs(), TooltipLook::kWaitMs);
  // The pending widget is cleared once the wait is over, even when no bubble follows. Waiting for
  // that is what makes the next check mean something; right after the hover it would hold anyway.
  ASSERT_TRUE(waitUntil([&] { return !filter().pendingFor(); }));
  EXPECT_FALSE(filter().isShowing());  // the right half has nothing to say
  hover(half, QPoint(20, 10));
  ASSERT_TRUE(waitUntil([&] { return shows("Left half"); }));
  // While it shows, the text follows the pointer quickly.
  hover(half, QPoint(160, 10));
  EXPECT_EQ(filter().pendingWaitMs(), TooltipLook::kSwitchWaitMs);
  ASSERT_TRUE(waitUntil([&] { return !filter().isShowing(); }));
}

// The press silences this one button. Releasing and moving on it from (10, 10) to (12, 12) starts
// no new wait, while the first hover over the other button does.
TEST_F(TooltipTest, APressHidesTheBubbleUntilThePointerMovesToAnotherControl) {
  hover(button_, QPoint(10, 10));
  ASSERT_TRUE(waitUntil([&] { return shows("Settings"); }));
  testing::press(button_, QPoint(10, 10));
  EXPECT_FALSE(filter().isShowing());
  testing::release(button_, QPoint(10, 10));
  hover(button_, QPoint(12, 12));
  EXPECT_FALSE(filter().pendingFor());
  hover(other_, QPoint(10, 10));
  EXPECT_EQ(filter().pendingFor(), other_);
}

// After a bubble has been shown, the next control gets the shorter switch wait, so a user can run
// along a row of buttons and read them.
TEST_F(TooltipTest, LeavingHidesItAndTheNextControlFollowsQuickly) {
  hover(button_, QPoint(10, 10));
  ASSERT_TRUE(waitUntil([&] { return shows("Settings"); }));
  testing::leave(button_);
  EXPECT_FALSE(filter().isShowing());
  hover(other_, QPoint(10, 10));
  EXPECT_EQ(filter().pendingWaitMs(), TooltipLook::kSwitchWaitMs);
  ASSERT_TRUE(waitUntil([&] { return shows("Other"); }));
  // A changed text shows at once; an emptied one hides the bubble.
  other_->setToolTip(QStringLiteral("Other, renamed"));
  EXPECT_TRUE(shows("Other, renamed"));
  other_->setToolTip(QString());
  EXPECT_FALSE(filter().isShowing());
}

// A hidden control gets no further pointer movement to end its tooltip, so hiding it must take the
// bubble away directly.
TEST_F(TooltipTest, TheBubbleGoesWithItsControl) {
  hover(other_, QPoint(10, 10));
  ASSERT_TRUE(waitUntil([&] { return shows("Other"); }));
  other_->hide();
  EXPECT_FALSE(filter().isShowing());
}

TEST_F(TooltipTest, TheMonthViewsButtonsUseThePlannersWaitToo) {
  auto* previous = new MonthNavButton(QStringLiteral("chevron_left"),
                                      QStringLiteral("Previous month"), &window_);
  previous->setGeometry(300, 20, MonthNavButton::kSide, MonthNavButton::kSide);
  previous->show();
  hover(previous, QPoint(10, 10));
  EXPECT_EQ(filter().pendingWaitMs(), TooltipLook::kWaitMs);
  ASSERT_TRUE(waitUntil([&] { return shows("Previous month"); }));
}

// The look every tooltip has: raised fill, a 1 px border outline, 11 px text in the text colour,
// 8 × 5 px inside the outline.
void expectThemedBubble(const TooltipBubble& bubble, const TarpinColors& colors) {
  // grab() is not const, which is the reason for the cast; the bubble is only painted into an
  // image.
  const QImage image = const_cast<TooltipBubble&>(bubble).grab().toImage();
  ASSERT_FALSE(image.isNull());
  // Allows a difference of 6 in each colour channel, so 100 against 106 passes and 100 against 107
  // does not.
  const auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
           std::abs(qBlue(a) - qBlue(b)) <= 6;
  };
  const int middle = image.height() / 2;
  // x = 4 lies between the 1 px outline and the text, which starts at 9, so this pixel shows the
  // bare fill.
  EXPECT_TRUE(near(image.pixel(4, middle), colors.raised)) << "fill";
  EXPECT_TRUE(near(image.pixel(image.width() / 2, 0), colors.border)) << "outline";
  int brightest = 0;
  // Scans the text area alone: 9 is the outline plus 8 px of padding, and 6 is the outline plus 5.
  // Thin strokes are blended with the fill, so the brightest pixel is compared with some slack:
  // for a text grey of 230 it must exceed 190. This relies on the text being brighter than the
  // fill.
  for (int x = 9; x < image.width() - 9; ++x) {
    for (int y = 6; y < image.height() - 6; ++y)
      brightest = std::max(brightest, qGray(image.pixel(x, y)));
  }
  EXPECT_GT(brightest, qGray(colors.text) - 40) << "text in the text colour";
  const QSize size = bubble.sizeFor(bubble.text());
  // The image is in device pixels and sizeFor() in logical ones, hence the division.
  EXPECT_EQ(image.size() / image.devicePixelRatio(), size);
  QFont font;
  font.setPixelSize(TooltipLook::kTextPx);
  // The added 1 is the outline on each side, so 5 px of padding asks for 12 px more than the
  // font's height.
  EXPECT_GE(size.height(), QFontMetrics(font).height() + 2 * (TooltipLook::kPaddingY + 1));
}

TEST_F(TooltipTest, TheGearAndTheLaneChevronShowThemedReadableTooltips) {
  const TarpinColors& colors = container().read(themeColorsProvider).state();
  // Another window becoming active does not cancel the wait here.
  QWidget home;
  home.resize(900, 300);
  auto* bar = new TopBar(container(), &home);
  bar->setGeometry(0, 0, 900, 30);
  auto* gutter = new TrackGutterHeader(container(), &home);
  gutter->setGeometry(0, 60, 116, 34);
  home.show();

  QWidget* gear = bar->settingsButton();
  hover(gear, QPoint(5, 5));
  ASSERT_TRUE(waitUntil([&] { return shows("Settings"); }));
  expectThemedBubble(*filter().bubble(), colors);

  // The pointer leaves the gear first, so its bubble is gone before the chevron's is awaited.
  testing::leave(gear);
  QWidget* chevron = gutter->chevron();
  hover(chevron, QPoint(5, 5));
  ASSERT_TRUE(waitUntil([&] { return shows(chevron->toolTip()); }));
  expectThemedBubble(*filter().bubble(), colors);
}

}  // namespace
}  // namespace nolvex
