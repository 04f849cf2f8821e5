#include <gtest/gtest.h>

#include <set>

#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "state/dashboard/HeroCells.h"
#include "support/AppFixture.h"
#include "support/FakeMedia.h"
#include "widgets/hero/HeroDock.h"
#include "widgets/hero/HeroTileContent.h"

namespace nolvex {
namespace {

// Walks every tile kind through every place that must know it, so that a kind added to the
// table without its view, its icon tile or its place in the dock fails here.
class EveryTileKindTest : public testing::AppFixture {
 protected:
  EveryTileKindTest() {
    auto registry = std::make_shared<PlatformRegistry>();
    registry->registerPlugin(QString::fromLatin1(MediaPlayer::kChannel),
                             std::make_shared<testing::FakeMediaPlayer>());
    container().overrideWith(platformRegistryProvider,
                             std::shared_ptr<const PlatformRegistry>(registry));
  }
};

TEST_F(EveryTileKindTest, EveryKindIsDescribedOnceUnderItsOwnName) {
  std::set<QString> names;
  for (HeroTile tile : HeroTileX::all()) {
    SCOPED_TRACE(HeroTileX::name(tile).toStdString());
    EXPECT_TRUE(names.insert(HeroTileX::name(tile)).second);
    EXPECT_EQ(HeroTileX::parse(HeroTileX::name(tile)), tile);
    EXPECT_FALSE(HeroTileX::label(tile).isEmpty());
    EXPECT_FALSE(HeroTileX::iconName(tile).isEmpty());
    EXPECT_GE(HeroTileX::fullSize(tile).width(), 2);
    EXPECT_GE(HeroTileX::fullSize(tile).height(), 1);
  }
}

// A retired kind is never shown; every other kind has a view of its own.
TEST_F(EveryTileKindTest, EveryKindInUseHasAViewAndAnIconTile) {
  for (HeroTile tile : HeroTileX::all()) {
    SCOPED_TRACE(HeroTileX::name(tile).toStdString());
    FullTile full(container(), tile);
    ASSERT_NE(full.content(), nullptr);
    const bool pending = qobject_cast<PendingTilePlaceholder*>(full.content()) != nullptr;
    EXPECT_EQ(pending, HeroTileX::isRetired(tile));
    IconTile icon(container(), tile);
    EXPECT_EQ(icon.tile(), tile);
  }
}

TEST_F(EveryTileKindTest, TheDockOffersEveryKindInUse) {
  const HeroLayout docked = HeroLayout::allDocked();
  HeroDock dock(container(), docked.docked());
  std::set<HeroTile> offered;
  for (DockIcon* icon : dock.icons()) {
    offered.insert(icon->tile());
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Put %1 back").arg(HeroTileX::label(icon->tile())));
  }
  for (HeroTile tile : HeroTileX::all()) {
    SCOPED_TRACE(HeroTileX::name(tile).toStdString());
    EXPECT_EQ(offered.count(tile) == 1, !HeroTileX::isRetired(tile));
  }
}

}  // namespace
}  // namespace nolvex
