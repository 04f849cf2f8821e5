/*
 * Runs the account driver against a scripted gateway and a desktop gateway to see when it replaces
 * the stored account and when it arms its delayed offer. Published states flow from the gateway
 * through the driver into the settings store and come back through the account provider. Timers
 * are held by the test, so the delay passes only when a test fires it. The gateway has to be bound
 * before the driver is mounted.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <optional>

#include "core/Clock.h"
#include "platform/MemoryCredentialStore.h"
#include "shell/HeldTimers.h"
#include "state/account/AccountSyncDriver.h"
#include "state/account/AuthCells.h"
#include "state/account/LoginGate.h"
#include "state/account/SharedAccountGateway.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/FakeAuthGateway.h"
#include "support/RecordingOpenCommand.h"

namespace nolvex::testing {
namespace {

// The two accounts differ in id, which is what decides whether the live one replaces the stored
// one.
const Account kStoredA{"id-a", "a@example.org", QStringLiteral("Ann"), QStringLiteral("ann")};
const Account kLiveB{"id-b", "b@example.org", QStringLiteral("Bo"), QStringLiteral("bo")};

class AccountDriver : public AppFixture {
 protected:
  // Replaces the gateway and the timers in the container. The tests call it before mount(), so
  // that the driver starts with these and not with the defaults.
  void bindGateway(std::shared_ptr<AuthGateway> gateway) {
    container().overrideWith(authGatewayProvider, std::move(gateway));
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers_));
  }
  void store(const std::optional<Account>& account) {
    ASSERT_TRUE(container().read(taskRepositoryProvider)->settings().setAccount(account));
  }
  // Reads through the provider, so a write shows here only once the provider has caught up; tests
  // wait or drain events before relying on it.
  std::optional<Account> stored() { return container().read(accountProvider); }
  // Mounts the driver and lets its first frame pass, with the stored account loaded.
  void mount() {
    driver_ = std::make_unique<AccountSyncDriver>(container(), nullptr);
    drainEvents();
  }
  std::shared_ptr<SharedAccountGateway> desktopGateway() {
    SharedAccountGateway::Setup setup;
    setup.accountsBase = QUrl(QStringLiteral("http://127.0.0.1:9"));
    setup.project = QStringLiteral("nolvex_test_01");
    setup.webBase = QUrl(QStringLiteral("https://web.nolvex.test"));
    setup.http = container().read(httpClientProvider);
    setup.keyring = std::make_shared<MemoryCredentialStore>();
    setup.clock = container().read(clockProvider);
    setup.opener = std::make_shared<RecordingOpenCommand>();
    return std::make_shared<SharedAccountGateway>(setup);
  }

  std::shared_ptr<FakeAuthGateway> fake_ = std::make_shared<FakeAuthGateway>();
  std::shared_ptr<HeldTimers> timers_ = std::make_shared<HeldTimers>();
  std::unique_ptr<AccountSyncDriver> driver_;
};

TEST_F(AccountDriver, AdoptsTheSignedInAccountOverAnotherStoredOne) {
  bindGateway(fake_);
  store(kStoredA);
  mount();
  // The stored account must have arrived before the live one is published. With nothing stored
  // there is nothing to replace, and the driver would leave the store alone.
  ASSERT_TRUE(pumpUntil([&] { return stored() == kStoredA; }));

  ::testing::internal::CaptureStderr();
  fake_->publish(SignedIn{kLiveB});
  const bool adopted = pumpUntil([&] { return stored() && stored()->id == kLiveB.id; });
  drainEvents();
  // The capture ends before the first assertion that can leave the test, or stderr would stay
  // redirected for later tests.
  const std::string printed = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(adopted);
  // Id, email and display name come from the live account, but its username is dropped: bo does
  // not reach the store.
  EXPECT_EQ(stored(), (Account{kLiveB.id, kLiveB.email, kLiveB.displayName, std::nullopt}));
  EXPECT_NE(printed.find("Nolvex: adopting the signed-in account id-b (b@example.org) over the "
                         "stored id-a (a@example.org)\n"),
            std::string::npos)
      << printed;
  // One line break means the message was printed once, even after the events that the adoption
  // itself set off have run.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST_F(AccountDriver, LeavesTheStoredAccountAloneOtherwise) {
  struct Step {
    const char* label;
    std::optional<Account> storedFirst;
    AuthState live;
  };
  // The second step keeps the id and changes only the email, which shows that a differing email
  // alone does not cause a replacement.
  const Step steps[] = {
      {"signed out, A stored", kStoredA, SignedOut{}},
      {"signed in as the stored id", kStoredA,
       SignedIn{Account{kStoredA.id, "other@example.org", std::nullopt, std::nullopt}}},
      {"signed in, nothing stored", std::nullopt, SignedIn{kLiveB}},
  };
  // In this order no step stores an account that the previous live state would replace.
  bindGateway(fake_);
  mount();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    store(step.storedFirst);
    // Lets the stored account settle first, so that the captured output belongs to the published
    // state alone.
    drainEvents();
    ::testing::internal::CaptureStderr();
    fake_->publish(step.live);
    drainEvents();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(stored(), step.storedFirst);
    EXPECT_EQ(printed.find("adopting"), std::string::npos) << printed;
  }
}

TEST_F(AccountDriver, SignedOutUserIsOfferedNothingOnTheDesktop) {
  bindGateway(desktopGateway());
  // Runs with the request flag off and on, since firing the offer must leave either value as it
  // was.
  for (const bool requested : {false, true}) {
    SCOPED_TRACE(requested);
    container().set(signInRequestedProvider, requested);
    mount();
    const auto armed = timers_->live();
    ASSERT_EQ(armed.size(), 1u);
    // Checks the requested delay instead of waiting for it; fireNext() then runs the held timer at
    // once.
    EXPECT_EQ(armed.front()->delay, std::chrono::milliseconds(AccountSyncDriver::kOfferDelay));
    EXPECT_TRUE(timers_->fireNext());
    drainEvents();
    EXPECT_EQ(container().read(signInRequestedProvider), requested);
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_TRUE(timers_->live().empty());
    // The old driver goes before the next round. Assigning over it in mount() would build the new
    // driver while the old one was still alive.
    driver_.reset();
  }
}

TEST_F(AccountDriver, RemovedDriverDropsItsOffer) {
  bindGateway(desktopGateway());
  mount();
  // The offer has to be armed first, or the empty list after the reset would prove nothing.
  ASSERT_EQ(timers_->live().size(), 1u);
  driver_.reset();
  EXPECT_TRUE(timers_->live().empty());
}

TEST_F(AccountDriver, OtherGatewaysGetNoOffer) {
  // The same mount with the scripted gateway arms no timer, so the offer depends on which gateway
  // is bound.
  bindGateway(fake_);
  mount();
  EXPECT_TRUE(timers_->live().empty());
}

}  // namespace
}  // namespace nolvex::testing
