/*
 * Checks two places where the toolbar meets the rest of the program. The builders taken from the
 * container must turn plain options into working tool icons and dividers. The inspector loader
 * must join a load that the home screen has already started instead of starting a second one, and
 * must report back at once when that load is done.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PointerInput.h"
#include "core/cells/Container.h"
#include "state/shell/DeferredLoads.h"
#include "support/AppFixture.h"
#include "widgets/common/toolbar/ToolIcon.h"
#include "widgets/common/toolbar/ToolbarBuilders.h"
#include "widgets/common/toolbar/ToolbarDivider.h"
#include "widgets/home/HomeDeferredParts.h"
#include "widgets/toolbar/InspectorLoader.h"

namespace nolvex {
namespace {

using testing::waitUntil;

class ToolbarSeamsTest : public testing::AppFixture {};

// The widgets come back without a parent, so the test holds them in unique_ptr. The tooltip
// doubles as the object name, by which a button can be looked up.
TEST_F(ToolbarSeamsTest, ButtonBuilderMakesAPlainInteractiveToolIconKeyedByItsTooltip) {
  const ToolbarBuilders builders = toolbarBuildersFor(container());
  int taps = 0;
  std::unique_ptr<QWidget> built(builders.button(
      {.icon = QStringLiteral("layers"), .tooltip = QStringLiteral("Layers"),
       .onTap = [&taps] { ++taps; }, .active = true}));
  // The builder returns a plain QWidget; qobject_cast gives null for another type, which the
  // assertion catches before the options are read.
  auto* button = qobject_cast<ToolIcon*>(built.get());
  ASSERT_TRUE(button);
  EXPECT_EQ(button->objectName(), QStringLiteral("Layers"));
  EXPECT_EQ(button->options().icon, QStringLiteral("layers"));
  EXPECT_TRUE(button->options().active);
  EXPECT_FALSE(button->options().danger);
  EXPECT_TRUE(button->options().interactive);
  EXPECT_TRUE(button->isEnabled());
  button->click();
  EXPECT_EQ(taps, 1);

  std::unique_ptr<QWidget> disabled(
      builders.button({.icon = QStringLiteral("add"), .tooltip = QStringLiteral("Add")}));
  EXPECT_FALSE(disabled->isEnabled());
  EXPECT_FALSE(static_cast<ToolIcon*>(disabled.get())->options().active);

  std::unique_ptr<QWidget> divider(builders.divider());
  EXPECT_TRUE(qobject_cast<ToolbarDivider*>(divider.get()));
}

// The home screen's load is started first and its pointer kept. Comparing that pointer while the
// load is pending and again after it shows that the toolbar's two calls never replaced it.
TEST_F(ToolbarSeamsTest, InspectorLoaderSharesTheHomeScreensOneLoad) {
  auto loads = container().read(deferredLoadsProvider);
  const std::shared_ptr<DeferredLoad> homeLoad = loads->load(kInspectorPart);
  int firstDone = 0;
  loadInspectorViews(container(), [&firstDone](const Status& status) {
    EXPECT_TRUE(status);
    ++firstDone;
  });
  // The load completes on the next turn of the event loop; until then the toolbar waits with it.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(loads->load(kInspectorPart), homeLoad);
  ASSERT_TRUE(waitUntil([&] { return firstDone == 1; }));
  EXPECT_TRUE(loads->isLoaded(kInspectorPart));

  // Once loaded, a later export does not wait.
  int laterDone = 0;
  loadInspectorViews(container(), [&laterDone](const Status&) { ++laterDone; });
  // There is no event loop turn between the call and this check, so the callback must have run
  // inside loadInspectorViews().
  EXPECT_EQ(laterDone, 1);
  EXPECT_EQ(loads->load(kInspectorPart), homeLoad);
}

}  // namespace
}  // namespace nolvex
