/*
 * Tests two small toolbar controls: a stepper with minus, plus and a number that can be held, and
 * a popover entry that may lack an action. Both report through callbacks, so the tests click or
 * press them and compare what the callbacks received. They also check what the user sees: enabled
 * buttons, tooltips, the width of the number and the brightness of a label.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>

#include "PointerInput.h"
#include "support/AppFixture.h"
#include "theme/TooltipLook.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/toolbar/PopoverAction.h"
#include "widgets/toolbar/StepperTool.h"

namespace nolvex {
namespace {

// The numbers are minimum, maximum and step, so this one runs from 4 to 300 in steps of 8.
const StepperSettings kSpacer{4, 300, 8, "How much space", "Less space", "More space"};
const StepperSettings kBrush{1, 9, 1, "Brush size — hold to slide", "Thinner", "Thicker"};

class StepperToolTest : public testing::AppFixture {};

TEST_F(StepperToolTest, StepsAreClampedAndEachButtonNeedsRoomInItsDirection) {
  struct Case {
    const char* name;
    StepperSettings settings;
    int value;
    bool minusOn;
    bool plusOn;
    // No value means that the button is off and its click must report nothing.
    std::optional<int> minusGives;
    std::optional<int> plusGives;
  };
  // A step past a limit stops at it: from 296, plus gives 300 and not 304. A value already outside
  // is led back in: from 350, minus gives 300 and not 342.
  const std::vector<Case> cases{
      {"spacer below its minimum", kSpacer, 2, false, true, std::nullopt, 10},
      {"spacer above its maximum", kSpacer, 350, true, false, 300, std::nullopt},
      {"spacer in range", kSpacer, 16, true, true, 8, 24},
      {"spacer one step from the top", kSpacer, 296, true, true, 288, 300},
      {"brush at its maximum", kBrush, 9, true, false, 8, std::nullopt},
      {"brush at its minimum", kBrush, 1, false, true, std::nullopt, 2},
  };
  for (const Case& c : cases) {
    std::vector<int> changes;
    StepperTool stepper(container(), c.value, c.settings, [&](int v) { changes.push_back(v); });
    EXPECT_EQ(stepper.minusButton()->isEnabled(), c.minusOn) << c.name;
    EXPECT_EQ(stepper.plusButton()->isEnabled(), c.plusOn) << c.name;
    // Both clicks start from the same value: 16 gives 8 and then 24, not 8 and 16. The stepper
    // only reports the new value, and its owner has to set it.
    stepper.minusButton()->click();
    stepper.plusButton()->click();
    std::vector<int> expected;
    if (c.minusGives) expected.push_back(*c.minusGives);
    if (c.plusGives) expected.push_back(*c.plusGives);
    EXPECT_EQ(changes, expected) << c.name;
  }
}

TEST_F(StepperToolTest, TooltipsAndANumberThatFollowsTheValue) {
  StepperTool stepper(container(), 16, kSpacer, [](int) {});
  EXPECT_EQ(stepper.minusButton()->toolTip(), "Less space");
  EXPECT_EQ(stepper.plusButton()->toolTip(), "More space");
  EXPECT_EQ(stepper.number()->toolTip(), "How much space");
  EXPECT_EQ(Tooltips::waitOf(stepper.number()), TooltipLook::kQuickWaitMs);
  EXPECT_EQ(stepper.number()->text(), "16");
  const int narrow = stepper.number()->sizeHint().width();
  stepper.setValue(296);
  EXPECT_EQ(stepper.number()->text(), "296");
  // The number asks for more room as it gains digits, so three digits are not cut off.
  EXPECT_GT(stepper.number()->sizeHint().width(), narrow);
  stepper.setValue(300);
  EXPECT_FALSE(stepper.plusButton()->isEnabled());
}

TEST_F(StepperToolTest, HoldingTheNumberRunsItsLongPressOnly) {
  int held = 0;
  QWidget window;
  auto* stepper = new StepperTool(
      container(), 3, kBrush, [](int) {}, [&] { ++held; }, &window);
  window.show();
  QWidget* number = stepper->number();
  testing::tap(number, QPoint(3, 3));  // a short tap is no hold
  testing::drainEvents();
  EXPECT_EQ(held, 0);
  testing::press(number, QPoint(3, 3));
  // The hold fires while the pointer is still down, so the release comes only after the wait.
  ASSERT_TRUE(testing::waitUntil([&] { return held == 1; }));
  testing::release(number, QPoint(3, 3));

  // Without an action, holding does nothing.
  StepperTool plain(container(), 3, kBrush, [](int) {});
  testing::press(plain.number(), QPoint(3, 3));
  testing::release(plain.number(), QPoint(3, 3));
  EXPECT_EQ(held, 1);
}

class PopoverActionTest : public testing::AppFixture {};

TEST_F(PopoverActionTest, WithoutAnActionItIsFadedAndInert) {
  int taps = 0;
  PopoverAction none(container(), "Only blocks", nullptr);
  PopoverAction some(container(), "Show all", [&] { ++taps; });
  EXPECT_FALSE(none.isEnabled());
  EXPECT_TRUE(some.isEnabled());
  // Neither a click from code nor a tap of the pointer may get through; the count of 1 below comes
  // from the other entry alone.
  none.click();
  testing::tap(&none, QPoint(5, 5));
  some.click();
  EXPECT_EQ(taps, 1);

  // Both get the same size and a black background, so any difference in brightness comes from the
  // labels.
  for (PopoverAction* action : {&none, &some}) {
    action->resize(160, 32);
    QPalette dark = action->palette();
    dark.setColor(action->backgroundRole(), Qt::black);
    action->setPalette(dark);
    action->setAutoFillBackground(true);
  }
  // The label of the inert one is drawn fainter.
  const auto brightest = [](QWidget& w) {
    const QImage image = w.grab().toImage();
    int best = 0;
    for (int x = 0; x < image.width(); ++x) {
      // Leaves out four rows of pixels at the top and bottom, so that an edge there cannot pass
      // for the label.
      for (int y = 4; y < image.height() - 4; ++y) best = std::max(best, qGray(image.pixel(x, y)));
    }
    return best;
  };
  // The gap has to exceed 40 of 255 grey levels, so a slight difference in drawing is not enough.
  EXPECT_LT(brightest(none) + 40, brightest(some));

  // Giving it an action later must also enable it: the count goes from 1 to 11.
  none.setAction([&] { taps += 10; });
  none.click();
  EXPECT_EQ(taps, 11);
}

}  // namespace
}  // namespace nolvex
