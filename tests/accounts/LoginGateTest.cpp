/*
 * Checks how the sign-in requirement and the account cells follow the stored app row, the
 * gateway's availability, the sign-in request and the waiver. Rows go in through deliverRow, which
 * sets a test cell that the replaced appStatsProvider watches and passes on, and the tests read
 * the results back from the container. Until a row is delivered the requirement stays unknown.
 */
#include <gtest/gtest.h>

#include <optional>

#include "state/account/AuthCells.h"
#include "state/account/LoginGate.h"
#include "state/settings/AppStatsCells.h"
#include "support/AppFixture.h"
#include "support/FakeAuthGateway.h"

namespace nolvex::testing {
namespace {

// Stands in for the app-wide row: none until the test delivers one.
const StateCell<std::optional<std::optional<AppStat>>> deliveredAppRow{
    "deliveredAppRow", [](Ref&) { return std::optional<std::optional<AppStat>>(); }};

class LoginGate : public AppFixture {
 protected:
  LoginGate() {
    container().overrideFactory(appStatsProvider,
                                [](Ref& ref, Emitter<std::optional<AppStat>> out) {
                                  const auto& row = ref.watch(deliveredAppRow);
                                  // The outer optional says whether the row has loaded, the inner
                                  // one whether a row exists. Emitting nothing while the outer one
                                  // is empty keeps the provider in its loading state.
                                  if (row) out.value(*row);
                                });
    // gateway_ has a default member initialiser, so it is already built when this constructor body
    // shares it.
    container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway_));
  }

  void deliverRow(const std::optional<QString>& accountJson) {
    AppStat row;
    row.id = QStringLiteral("singleton");
    row.accountJson = accountJson;
    container().set(deliveredAppRow, std::optional<std::optional<AppStat>>(row));
  }
  LoginRequirement requirement() { return container().read(loginRequirementProvider); }

  std::shared_ptr<FakeAuthGateway> gateway_ = std::make_shared<FakeAuthGateway>();
};

const QString kStoredAccount = QStringLiteral(R"({"i":"a","e":"b"})");

TEST_F(LoginGate, AccountCellsFollowTheRow) {
  EXPECT_FALSE(container().read(accountProvider));
  // Delivers a loaded but absent row, unlike the cell's start value, which means not loaded yet.
  container().set(deliveredAppRow, std::optional<std::optional<AppStat>>(std::optional<AppStat>()));
  EXPECT_FALSE(container().read(signedInProvider));
  deliverRow(kStoredAccount);
  EXPECT_EQ(container().read(accountProvider), (Account{"a", "b", {}, {}}));
  EXPECT_TRUE(container().read(signedInProvider));
  // Account text that does not parse counts as signed out rather than as an error.
  deliverRow(QStringLiteral("{broken"));
  EXPECT_FALSE(container().read(signedInProvider));
}

TEST_F(LoginGate, BeforeTheRowLoadsNothingIsDecided) {
  requestSignIn(container());
  EXPECT_EQ(requirement(), LoginRequirement::unknown);
  // The request made before loading is remembered: the same row without a request gives guest.
  deliverRow(std::nullopt);
  EXPECT_EQ(requirement(), LoginRequirement::required);
}

TEST_F(LoginGate, WithoutAccountsTheGateIsUnavailableEvenWithAnAccountStored) {
  gateway_->available = false;
  deliverRow(kStoredAccount);
  EXPECT_EQ(requirement(), LoginRequirement::unavailable);
}

TEST_F(LoginGate, RulesApplyInOrder) {
  auto watching = container().subscribe(loginRequirementProvider, [](LoginRequirement) {});
  deliverRow(std::nullopt);
  EXPECT_EQ(requirement(), LoginRequirement::guest);

  EXPECT_TRUE(requestSignIn(container()));
  EXPECT_EQ(requirement(), LoginRequirement::required);

  deliverRow(kStoredAccount);
  EXPECT_EQ(requirement(), LoginRequirement::satisfied);
  // A stored account outranks the waiver.
  container().set(loginWaivedProvider, true);
  EXPECT_EQ(requirement(), LoginRequirement::satisfied);

  // Signing out while the request still stands asks again, unless accounts were found off.
  container().set(loginWaivedProvider, false);
  deliverRow(std::nullopt);
  EXPECT_EQ(requirement(), LoginRequirement::required);
  container().set(signInRequestedProvider, false);
  EXPECT_EQ(requirement(), LoginRequirement::guest);
}

TEST_F(LoginGate, WaivedStaysUnavailableAfterARequest) {
  deliverRow(std::nullopt);
  container().set(loginWaivedProvider, true);
  EXPECT_EQ(requirement(), LoginRequirement::unavailable);
  // The waiver in turn outranks a request, so asking again does not bring the gate back.
  requestSignIn(container());
  EXPECT_EQ(requirement(), LoginRequirement::unavailable);
}

}  // namespace
}  // namespace nolvex::testing
