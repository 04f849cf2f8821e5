/*
 * Drives an icon button with simulated clicks and asks it which ink it would paint with. Taps are
 * counted through a captured local, so a refused click shows up as an unchanged count. State
 * changes go through setOptions, which takes a complete option set rather than a patch.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/cells/Container.h"
#include "support/AppFixture.h"
#include "theme/TarpinColors.h"
#include "theme/ThemeColors.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/inspector/NavBtn.h"

namespace nolvex {
namespace {

class NavBtnTest : public testing::AppFixture {
 protected:
  const TarpinColors& colors() { return container().read(themeColorsProvider).state(); }
};

TEST_F(NavBtnTest, DisabledIgnoresTapsAndEnabledRunsThem) {
  int taps = 0;
  NavBtn button(container(), {.icon = "add", .enabled = false, .onTap = [&] { ++taps; },
                              .tooltip = "Add a page"});
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(button.toolTip(), "Add a page");
  EXPECT_EQ(Tooltips::waitOf(&button), 400);
  button.setOptions({.icon = "add", .enabled = true, .onTap = [&] { ++taps; }});
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  // The corner lies outside the round touch area.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(taps, 1);
}

TEST_F(NavBtnTest, InkFollowsDangerAndEnabled) {
  NavBtn button(container(), {.icon = "delete", .danger = true});
  EXPECT_EQ(button.inkColor(colors()), QColor::fromRgba(colors().danger));
  // Danger is left out here and so falls back to off, which returns the ink to the secondary text
  // colour.
  button.setOptions({.icon = "delete"});
  EXPECT_EQ(button.inkColor(colors()), QColor::fromRgba(colors().textSecondary));
  // Disabled wins over danger: the ink is the muted text colour with its alpha scaled to 0.3.
  button.setOptions({.icon = "delete", .enabled = false, .danger = true});
  EXPECT_NEAR(button.inkColor(colors()).alphaF(),
              QColor::fromRgba(colors().textMuted).alphaF() * 0.3, 0.01);
}

}  // namespace
}  // namespace nolvex
