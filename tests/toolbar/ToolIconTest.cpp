/*
 * Puts tool icons in a shown window and checks how their options decide behaviour and looks. A tap
 * callback decides whether an icon is enabled, the window's width decides its size, and the
 * options plus the pressed state decide its face. Hovers go to the icon, but what they lead to is
 * read from the fixture's shared tooltip filter. Checks after a resize need the event loop drained
 * first, and a tooltip has to be waited for.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <set>

#include "PointerInput.h"
#include "support/AppFixture.h"
#include "theme/ThemeColors.h"
#include "theme/TooltipLook.h"
#include "widgets/common/TooltipFilter.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarDivider.h"

namespace nolvex {
namespace {

// The window is a member here, so it and the icons it owns are destroyed before the base fixture
// that holds the container they were built with.
class ToolIconTest : public testing::AppFixture {
 protected:
  // The window becomes the icon's parent and owns it, so tests keep plain pointers and delete
  // nothing. The layout made in the constructor must already exist, since it is used here
  // unchecked.
  ToolIcon* add(ToolIconOptions options) {
    auto* icon = new ToolIcon(container(), std::move(options), &window_);
    window_.layout()->addWidget(icon);
    return icon;
  }

  // A width of 900 starts every test above the 700 limit below which the touch preset applies.
  ToolIconTest() {
    new QHBoxLayout(&window_);
    window_.resize(900, 60);
    window_.show();
  }

  const TarpinColors& colors() { return container().read(themeColorsProvider).state(); }

  QWidget window_;
};

// Being enabled follows from having a callback; no separate option is passed for it. Giving the
// second icon a callback later through setOptions must enable it as well.
TEST_F(ToolIconTest, EnabledExactlyWhenGivenAnActionWhichATapRuns) {
  int taps = 0;
  ToolIcon* with = add({.icon = "undo", .tooltip = "Undo", .onTap = [&] { ++taps; }});
  ToolIcon* without = add({.icon = "redo", .tooltip = "Redo"});
  EXPECT_TRUE(with->isEnabled());
  EXPECT_FALSE(without->isEnabled());
  testing::tap(with, QPoint(5, 5));
  testing::tap(without, QPoint(5, 5));
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(with->focusPolicy(), Qt::NoFocus);  // never takes the caret from a text field

  // This callback adds 10 rather than 1, so the total tells which callback ran: 1 from the first
  // icon's tap plus 10 from this one makes 11.
  without->setOptions(
      {.icon = "redo", .tooltip = "Redo Create block", .onTap = [&] { taps += 10; }});
  EXPECT_TRUE(without->isEnabled());
  EXPECT_EQ(without->toolTip(), "Redo Create block");
  without->click();
  EXPECT_EQ(taps, 11);
}

// The hover only starts a wait, so the filter first reports a pending icon and no bubble. Disabled
// controls must get this far too, because their tooltip is how a user learns what they are.
TEST_F(ToolIconTest, ADisabledOneStillShowsItsTooltipAfterTheToolbarsWait) {
  ToolIcon* undo = add({.icon = "undo", .tooltip = "Undo"});
  ASSERT_FALSE(undo->isEnabled());
  TooltipFilter& filter = tooltips();
  testing::hover(undo, QPoint(6, 6));
  EXPECT_EQ(filter.pendingFor(), undo);
  EXPECT_EQ(filter.pendingWaitMs(), TooltipLook::kQuickWaitMs);
  EXPECT_EQ(TooltipLook::kQuickWaitMs, 400);
  EXPECT_FALSE(filter.isShowing());
  ASSERT_TRUE(testing::waitUntil([&] { return filter.isShowing(); }));
  EXPECT_EQ(filter.shownText(), "Undo");
}

// Icon and divider must both follow the window across the 700 limit and back: 900 gives 26 and 18,
// 650 gives 36 and 22, and 1000 gives an icon of 26 again.
TEST_F(ToolIconTest, SizesFollowTheWindowsPreset) {
  ToolIcon* icon = add({.icon = "today", .tooltip = "Today", .onTap = [] {}});
  auto* divider = new ToolbarDivider(container(), &window_);
  window_.layout()->addWidget(divider);
  EXPECT_EQ(icon->size(), QSize(26, 26));
  EXPECT_EQ(divider->lineHeight(), 18);
  window_.resize(650, 60);  // narrower than 700: the touch preset
  // The new sizes are read after the queue has run, so they may be applied by queued work rather
  // than inside resize().
  testing::drainEvents();
  EXPECT_EQ(icon->size(), QSize(36, 36));
  EXPECT_EQ(divider->lineHeight(), 22);
  window_.resize(1000, 60);
  testing::drainEvents();
  EXPECT_EQ(icon->size(), QSize(26, 26));
}

// With interactive off, the tooltip text moves out of the tooltip but stays as the accessible
// name, so a screen reader can still announce the icon.
TEST_F(ToolIconTest, AFaceOnlyIconTakesNoPressAndShowsNoTooltip) {
  int taps = 0;
  ToolIcon* face = add({.icon = "view_timeline",
                        .tooltip = "Timeline view",
                        .onTap = [&] { ++taps; },
                        .interactive = false});
  EXPECT_TRUE(face->toolTip().isEmpty());
  EXPECT_EQ(face->accessibleName(), "Timeline view");
  EXPECT_TRUE(face->testAttribute(Qt::WA_TransparentForMouseEvents));
  // childAt() passes over widgets that are transparent for mouse events, so it shows where a real
  // press would land.
  EXPECT_NE(window_.childAt(face->geometry().center()),
            face);  // presses reach the enclosing control
  // The pointer over it is over the enclosing control, which has no tooltip here.
  TooltipFilter& filter = tooltips();
  testing::hover(&window_, face->geometry().center());
  EXPECT_NE(filter.pendingFor(), face);
}

TEST_F(ToolIconTest, EachStateHasItsOwnFace) {
  ToolIcon* plain = add({.icon = "edit", .tooltip = "Plain", .onTap = [] {}});
  ToolIcon* active = add({.icon = "edit", .tooltip = "Active", .onTap = [] {}, .active = true});
  ToolIcon* danger = add({.icon = "delete", .tooltip = "Delete", .onTap = [] {}, .danger = true});
  ToolIcon* tinted =
      add({.icon = "palette", .tooltip = "Tint", .onTap = [] {}, .tint = 0xFF2DD4C7});
  // It asks for danger but has no callback, so it also checks that being disabled wins over the
  // danger colour.
  ToolIcon* disabled = add({.icon = "edit", .tooltip = "Disabled", .danger = true});
  ToolIcon* pressed = add({.icon = "edit", .tooltip = "Pressed", .onTap = [] {}});
  // setDown() gives the pressed look without a click, so no callback runs.
  pressed->setDown(true);

  const TarpinColors& c = colors();
  // Reduces a face to values that std::tuple can order, as std::set needs. Two icons that looked
  // the same would give equal keys and leave fewer than six entries.
  const auto key = [&](ToolIcon* icon) {
    const ToolIcon::Face f = icon->face(c);
    return std::tuple(f.background.rgba(), f.border.rgba(), f.borderWidth, f.glow, f.icon.rgba());
  };
  std::set<decltype(key(plain))> faces;
  for (ToolIcon* icon : {plain, active, danger, tinted, disabled, pressed}) faces.insert(key(icon));
  EXPECT_EQ(faces.size(), 6u);

  EXPECT_EQ(plain->face(c).icon.rgba(), c.textSecondary);
  EXPECT_EQ(danger->face(c).icon.rgba(), c.danger);
  EXPECT_EQ(tinted->face(c).icon.rgba(), 0xFF2DD4C7u);
  EXPECT_EQ(active->face(c).icon.rgba(), c.focus);
  // Disabled: no danger colour, a faded muted icon, no fill.
  EXPECT_FALSE(disabled->isFilled());
  // rgb() leaves out the alpha, so this compares the hue alone; the fading is in the alpha and is
  // checked next.
  EXPECT_EQ(disabled->face(c).icon.rgb(), QColor::fromRgba(c.textMuted).rgb());
  EXPECT_LT(disabled->face(c).icon.alpha(), 255);
  // Ringed while on or pressed, with a glow; the on state's ring is the heavier one.
  EXPECT_TRUE(active->face(c).glow);
  EXPECT_TRUE(pressed->face(c).glow);
  EXPECT_FALSE(danger->face(c).glow);
  EXPECT_GT(active->face(c).borderWidth, pressed->face(c).borderWidth);
  // Filled by being on washes stronger than a tint.
  EXPECT_GT(active->face(c).background.alpha(), tinted->face(c).background.alpha());
}

}  // namespace
}  // namespace nolvex
