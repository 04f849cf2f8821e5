/*
 * Checks when the top bar offers its log-in button and how tall the bar's pill buttons are. The
 * fixture ties the signed-in state to a cell, so a test can sign in and out by setting it, and the
 * button is expected to follow each change at once, without draining events.
 */
#include <gtest/gtest.h>


#include "state/account/AuthCells.h"
#include "state/account/LoginGate.h"
#include "state/companion/CompanionSettingsCells.h"
#include "support/AppFixture.h"
#include "account_views/ViewClicks.h"
#include "support/FakeAuthGateway.h"
#include "widgets/home/BarButton.h"
#include "widgets/home/FirstTimerButtons.h"
#include "widgets/home/TopBar.h"

namespace nolvex::testing {
namespace {

// Starts at false, so the bar opens for a guest.
const StateCell<bool> storedAccountForBar{"storedAccountForBar", [](Ref&) { return false; }};

class TopBarLogIn : public AppFixture {
 protected:
  TopBarLogIn() {
    container().overrideWith(companionSettingsLoadedProvider, true);
    container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway_));
    container().overrideFactory(signedInProvider,
                                [](Ref& ref) { return ref.watch(storedAccountForBar); });
    bar_ = std::make_unique<TopBar>(container());
    bar_->resize(900, 40);
    bar_->show();
  }
  // Looked up afresh on each call, because the button comes and goes with the login requirement
  // and a kept pointer could dangle.
  BarButton* logIn() { return bar_->firstTimerButtons()->logInButton(); }

  std::shared_ptr<FakeAuthGateway> gateway_ = std::make_shared<FakeAuthGateway>();
  std::unique_ptr<TopBar> bar_;
};

TEST_F(TopBarLogIn, OnlyAGuestSeesLogInAndATapAsksForASignIn) {
  ASSERT_EQ(container().read(loginRequirementProvider), LoginRequirement::guest);
  ASSERT_TRUE(logIn());
  EXPECT_EQ(logIn()->text(), QStringLiteral("Log in"));
  EXPECT_TRUE(logIn()->isVisible());
  EXPECT_EQ(bar_->firstTimerButtons()->geometry().left(), 12);

  logIn()->click();
  EXPECT_TRUE(container().read(signInRequestedProvider));
  EXPECT_EQ(container().read(loginRequirementProvider), LoginRequirement::required);
  EXPECT_FALSE(logIn()) << "gone while the gate is open";

  // Withdrawing the request makes the user a guest again, which brings the button back.
  container().set(signInRequestedProvider, false);
  ASSERT_TRUE(logIn());
  container().set(storedAccountForBar, true);
  EXPECT_FALSE(logIn()) << "gone once signed in";

  container().set(storedAccountForBar, false);
  ASSERT_TRUE(logIn());
  container().set(loginWaivedProvider, true);
  EXPECT_EQ(container().read(loginRequirementProvider), LoginRequirement::unavailable);
  EXPECT_FALSE(logIn());
}

TEST(BarButton, PillFollowsTheBarHeightWithinItsBounds) {
  // The pill is 8 less than the bar, held between 22 and 34: 36 gives 28, 20 would give 12 and
  // becomes 22, and 60 would give 52 and becomes 34.
  const std::pair<double, int> cases[] = {{20, 22}, {30, 22}, {36, 28}, {42, 34}, {60, 34}};
  for (const auto& [bar, pill] : cases) EXPECT_EQ(BarButton::pillHeightFor(bar), pill) << bar;
}

}  // namespace
}  // namespace nolvex::testing
