/*
 * Checks what the sign-in host lays over a screen for each login requirement: a plain cover,
 * nothing at all, or the card. The fixture replaces the computed requirement with a cell that
 * tests change through set(), which also drains events so the host has caught up before anything
 * is asserted. The screen underneath counts its clicks, which shows whether the host lets them
 * through.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include "state/account/AuthCells.h"
#include "state/account/LoginGate.h"
#include "support/AppFixture.h"
#include "account_views/ViewClicks.h"
#include "support/FakeAuthGateway.h"
#include "theme/ThemeColors.h"
#include "widgets/account/SignInGate.h"
#include "widgets/account/SignInGateHost.h"

namespace nolvex::testing {
namespace {

// Starts at unknown, so the first test sees that state without calling set().
const StateCell<LoginRequirement> requirementByHand{
    "requirementByHand", [](Ref&) { return LoginRequirement::unknown; }};

// A home screen stand-in that counts the clicks reaching it.
class ClickCounter final : public QWidget {
 public:
  int clicks = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

class GateHost : public AppFixture {
 protected:
  GateHost() {
    // Watching the cell makes the provider recompute on each change; a fixed value would leave the
    // host in its first state.
    container().overrideFactory(loginRequirementProvider,
                                [](Ref& ref) { return ref.watch(requirementByHand); });
    container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway_));
    screen_.resize(800, 600);
    host_ = new SignInGateHost(container(), &screen_);
    host_->setGeometry(screen_.rect());
    screen_.show();
  }
  void set(LoginRequirement requirement) {
    container().set(requirementByHand, requirement);
    drainEvents();
  }

  std::shared_ptr<FakeAuthGateway> gateway_ = std::make_shared<FakeAuthGateway>();
  ClickCounter screen_;
  SignInGateHost* host_;
};

TEST_F(GateHost, UnknownHidesTheScreenUnderTheBackgroundColour) {
  ASSERT_TRUE(host_->isVisible());
  EXPECT_EQ(host_->geometry(), screen_.rect());
  const QImage picture = host_->grab().toImage();
  const QRgb background = container().read(themeColorsProvider).state().background;
  // Points near two opposite corners of the 800 by 600 screen show that the cover reaches across
  // it.
  EXPECT_EQ(picture.pixel(5, 5), background);
  EXPECT_EQ(picture.pixel(790, 590), background);
  clickAt(&screen_, QPoint(400, 300));
  EXPECT_EQ(screen_.clicks, 0);
  EXPECT_FALSE(host_->gate());
}

TEST_F(GateHost, OtherStatesLeaveTheScreenUncoveredAndClickable) {
  for (const auto requirement :
       {LoginRequirement::satisfied, LoginRequirement::unavailable, LoginRequirement::guest}) {
    set(requirement);
    EXPECT_FALSE(host_->isVisible()) << int(requirement);
    EXPECT_FALSE(host_->gate()) << int(requirement);
    // childAt() skips hidden children, so null means the click lands on the screen itself.
    QWidget* under = screen_.childAt(400, 300);
    EXPECT_TRUE(under == nullptr || under->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
  const int before = screen_.clicks;
  clickAt(&screen_, QPoint(400, 300));
  EXPECT_EQ(screen_.clicks, before + 1);
}

TEST_F(GateHost, RequiredShowsTheCardAndItGoesWhenTheRequirementDoes) {
  set(LoginRequirement::required);
  ASSERT_TRUE(host_->gate());
  EXPECT_TRUE(host_->gate()->isVisible());
  EXPECT_EQ(host_->gate()->geometry(), host_->rect());
  EXPECT_EQ(host_->gate()->card()->width(), 400);
  set(LoginRequirement::satisfied);
  EXPECT_FALSE(host_->gate());
  EXPECT_FALSE(host_->isVisible());
}

TEST_F(GateHost, TheCardNeverOutgrowsANarrowWindow) {
  set(LoginRequirement::required);
  screen_.resize(300, 500);
  host_->setGeometry(screen_.rect());
  drainEvents();
  // A 300 wide window less 20 on each side leaves 260, under the card's usual 400.
  EXPECT_EQ(host_->gate()->card()->width(), 300 - 2 * 20);
}

}  // namespace
}  // namespace nolvex::testing
