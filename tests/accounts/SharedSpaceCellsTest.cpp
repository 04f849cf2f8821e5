/*
 * Checks how the shared-space, direct-inbox and clan-mode cells behave while the services behind
 * them are absent. The fixture overrides two gateways in the container with counting wrappers, so
 * a test can tell whether a cell went to its service and not just what value it ended up with.
 * Tests set or override cells, let the event loop settle where a delivery may come later, then
 * read the values back. The last test instead renders the two clan-mate widgets offscreen and
 * expects no space taken and no pixels painted.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "state/account/AuthCells.h"
#include "state/account/SharedSpaceCells.h"
#include "state/account/SocialGatewayCells.h"
#include "state/timeline/CanvasLanes.h"
#include "support/AppFixture.h"
#include "support/FakeAuthGateway.h"
#include "widgets/timeline/ClanMateLanes.h"
#include "widgets/timeline/ClanMateNames.h"

namespace nolvex::testing {
namespace {

// The absent shared-space services, counting what they are asked.
class CountingCospace final : public CospaceGateway {
 public:
  GatewayStream mine(GatewaySink<QList<Cospace>> sink) override {
    ++mineAsked;
    return absent_.mine(std::move(sink));
  }
  GatewayStream clanBlocks(const QString& id, GatewaySink<ClanBlocks> sink) override {
    return absent_.clanBlocks(id, std::move(sink));
  }
  // Keeps the ids in the order they were asked for, so one comparison of the whole list catches a
  // repeated request as well as a wrong id.
  GatewayStream space(const QString& id, GatewaySink<std::optional<Cospace>> sink) override {
    spacesAsked << id;
    return absent_.space(id, std::move(sink));
  }
  int mineAsked = 0;
  QStringList spacesAsked;

 private:
  AbsentCospace absent_;
};

class CountingDirect final : public DirectGateway {
 public:
  GatewayStream knocks(GatewaySink<QList<InboxKnock>> sink) override {
    ++knocksAsked;
    // The gateway is a temporary that ends with this statement, so the stream handed back must not
    // depend on it.
    return AbsentDirect().knocks(std::move(sink));
  }
  int knocksAsked = 0;
};

class SharedSpaceCells : public AppFixture {
 protected:
  // The overrides are in place before a test body reads a cell. Container and fixture share the
  // same two objects, which is how a test sees the counts; the member initialisers below have
  // already run when this body starts.
  SharedSpaceCells() {
    container().overrideWith(cospaceGatewayProvider, std::shared_ptr<CospaceGateway>(cospace_));
    container().overrideWith(directGatewayProvider, std::shared_ptr<DirectGateway>(direct_));
  }

  // Keeps the cell watched and counts its deliveries once the event loop has settled.
  template <class CellT>
  int deliveriesOf(const CellT& cell) {
    // The count lives on the heap because the callback stays subscribed in watches_ after this
    // function returns. The caller gets a snapshot; later deliveries no longer reach it.
    auto count = std::make_shared<int>(0);
    watches_.push_back(container().subscribe(cell, [count](const auto&) { ++*count; }));
    drainEvents();
    return *count;
  }

  std::shared_ptr<CountingCospace> cospace_ = std::make_shared<CountingCospace>();
  std::shared_ptr<CountingDirect> direct_ = std::make_shared<CountingDirect>();
  // Holds the watches for the rest of the test. Derived members are destroyed before the base, so
  // they end while the AppFixture part still exists.
  std::vector<Subscription> watches_;
};

TEST_F(SharedSpaceCells, ListsAreEmptyWhileSignedOutWithoutAskingTheServices) {
  deliveriesOf(myCospacesProvider);
  deliveriesOf(directKnocksProvider);
  const auto& spaces = container().read(myCospacesProvider);
  const auto& knocks = container().read(directKnocksProvider);
  ASSERT_TRUE(spaces.hasValue() && knocks.hasValue());
  EXPECT_TRUE(spaces.value().isEmpty());
  EXPECT_TRUE(knocks.value().isEmpty());
  // Zero requests prove that the empty lists come from being signed out and not from an empty
  // answer of the gateway.
  EXPECT_EQ(cospace_->mineAsked, 0);
  EXPECT_EQ(direct_->knocksAsked, 0);
}

TEST_F(SharedSpaceCells, ListsAreEmptyWhileSignedInFromTheAbsentServices) {
  auto gateway = std::make_shared<FakeAuthGateway>();
  gateway->state = SignedIn{Account{"id-a", "a@b", {}, {}}};
  // Put in before the first watch, so the cells start out with an account.
  container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway));
  deliveriesOf(myCospacesProvider);
  deliveriesOf(directKnocksProvider);
  const auto& spaces = container().read(myCospacesProvider);
  const auto& knocks = container().read(directKnocksProvider);
  ASSERT_TRUE(spaces.hasValue() && knocks.hasValue());
  EXPECT_TRUE(spaces.value().isEmpty());
  EXPECT_TRUE(knocks.value().isEmpty());
  // A lower bound, because how often a cell asks is left open. The point is that this time the
  // empty list came by way of the gateway.
  EXPECT_GE(cospace_->mineAsked, 1);
  EXPECT_GE(direct_->knocksAsked, 1);
}

TEST_F(SharedSpaceCells, SharedModeNeedsAnOpenSpaceAndFallsBackWhenItChanges) {
  // As a view showing the mode does, before anything switches it.
  EXPECT_FALSE(container().read(inClanModeProvider));
  // The switch alone is not enough: with no space open, the combined cell stays false.
  container().set(clanModeProvider, true);
  EXPECT_FALSE(container().read(inClanModeProvider));

  // Changing the open space resets the switch, so the true set above reads false here and the mode
  // has to be chosen again for each space.
  container().set(activeCospaceIdProvider, std::optional<QString>(QStringLiteral("space-1")));
  EXPECT_FALSE(container().read(clanModeProvider));
  EXPECT_FALSE(container().read(inClanModeProvider));

  container().set(clanModeProvider, true);
  EXPECT_TRUE(container().read(inClanModeProvider));
  container().set(activeCospaceIdProvider, std::optional<QString>(QStringLiteral("space-2")));
  EXPECT_FALSE(container().read(inClanModeProvider));
}

TEST_F(SharedSpaceCells, TheCanvasShowsOnlyPersonalLanes) {
  Track shared;
  shared.id = QStringLiteral("team");
  shared.name = QStringLiteral("Team");
  shared.position = 5;
  shared.createdAt = defaultTestNow();
  shared.cospaceId = QStringLiteral("space-1");
  // The only track stored here is a shared one, so the lanes found below must come from elsewhere.
  ASSERT_TRUE(container().read(databaseProvider)->upsertTrack(shared.toCompanion()));
  container().set(clanModeProvider, true);
  deliveriesOf(canvasTracksProvider);
  const auto& lanes = container().read(canvasTracksProvider);
  ASSERT_TRUE(lanes.hasValue());
  // Without this check the loop below would pass on an empty list and prove nothing.
  ASSERT_FALSE(lanes.value().empty());
  for (const Track& lane : lanes.value()) EXPECT_FALSE(lane.cospaceId) << lane.name.toStdString();
}

TEST_F(SharedSpaceCells, TheOpenSpaceIsEmptyWithoutAnIdAndLoadsForeverWithOne) {
  // With no id the cell already holds its value, an empty optional, and so delivers no change to
  // the new watch.
  EXPECT_EQ(deliveriesOf(activeCospaceProvider), 0);
  const auto& none = container().read(activeCospaceProvider);
  ASSERT_TRUE(none.hasValue());
  EXPECT_FALSE(none.value());

  container().set(activeCospaceIdProvider, std::optional<QString>(QStringLiteral("space-1")));
  drainEvents();
  // Exactly one entry: setting the id asks for that space once. The absent service then sends
  // nothing, which keeps the cell loading while the cells below must still give usable empty
  // answers.
  EXPECT_EQ(cospace_->spacesAsked, QStringList{"space-1"});
  EXPECT_TRUE(container().read(activeCospaceProvider).isLoading());
  EXPECT_FALSE(container().read(myMembershipProvider));
  EXPECT_TRUE(container().read(clanLanesProvider).isEmpty());
  EXPECT_TRUE(container().read(clanMateLanesProvider).isEmpty());
}

TEST_F(SharedSpaceCells, SharedBlocksOfASpaceAreDroppedWhenUnwatched) {
  {
    // The watch ends with this block, and it is what keeps the cell alive for the checks inside.
    auto watching = container().subscribe(clanBlocksOfProvider("space-1"), [](const auto&) {});
    const auto& blocks = container().read(clanBlocksOfProvider("space-1"));
    ASSERT_TRUE(blocks.hasValue());
    EXPECT_TRUE(blocks.value().isEmpty());
    EXPECT_TRUE(container().isAlive(clanBlocksOfProvider("space-1")));
  }
  // Lets the event loop run first, so the cell may be dropped some time after the last watch ends
  // and not at that very moment.
  drainEvents();
  EXPECT_FALSE(container().isAlive(clanBlocksOfProvider("space-1")));
}

TEST_F(SharedSpaceCells, MateViewsTakeNoSpaceAndPaintNothing) {
  const TimelineViewport viewport{Instant(), 0.05, 800, false};
  ClanMateLanes lanes(container(), viewport, 800, 44);
  ClanMateNames names(container(), 44);
  for (QWidget* view : {static_cast<QWidget*>(&lanes), static_cast<QWidget*>(&names)}) {
    EXPECT_EQ(view->sizeHint(), QSize(0, 0));
    // Gives the view an area despite its empty size hint; at zero size the blank check could not
    // fail.
    view->resize(40, 40);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so any pixel that is not transparent
    // was painted by the view or its children.
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    bool blank = true;
    for (int y = 0; y < image.height() && blank; ++y) {
      for (int x = 0; x < image.width() && blank; ++x) blank = qAlpha(image.pixel(x, y)) == 0;
    }
    EXPECT_TRUE(blank);
  }
}

}  // namespace
}  // namespace nolvex::testing
