// Deleting the account: the order of its steps, where it stops, and what it tells the user.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

#include "state/webapi/AccountDeletion.h"
#include "state/webapi/NolvexApi.h"
#include "support/FakeAuthGateway.h"

namespace nolvex {
namespace {

using testing::FakeAuthGateway;

// A live web API that answers forgetting as told and notes that it was asked.
class ForgettingApi final : public AbsentApi {
 public:
  // The log is kept by reference and has to outlive this object; in the test below it is the
  // gateway's own list.
  explicit ForgettingApi(bool forgets, QStringList& log) : forgets_(forgets), log_(log) {}
  // Being live is what makes the deletion call forgetAccount at all; with a plain AbsentApi that
  // step is skipped.
  bool isLive() const override { return true; }
  // Notes the call before answering, so that the log keeps the order even though done runs the
  // next steps from inside this call.
  void forgetAccount(Done done) override {
    log_ << QStringLiteral("forgetAccount");
    done(forgets_);
  }

 private:
  bool forgets_;
  QStringList& log_;
};

// The web API forgets the account before the clean-up, and the accounts service deletes it after
// that. A step that fails is still in the log, but nothing follows it, and afterDeleted runs only
// when everything before it succeeded.
TEST(AccountDeletionTest, StepsRunInOrderAndStopWhereTheyFail) {
  // An empty confirm or remove means that step succeeds. apiForgets matters only with a live API,
  // and an empty expected result stands for success.
  struct Case {
    const char* name;
    bool liveApi;
    bool apiForgets;
    std::optional<AuthFailure> confirm;
    std::optional<AuthFailure> remove;
    AccountDeletionResult expected;
    QStringList steps;
  };
  const Case cases[] = {
      {"absent api skips forgetting", false, false, std::nullopt, std::nullopt, {},
       {"confirmIdentity", "cleanUp", "deleteAccount", "afterDeleted"}},
      {"live api forgets first", true, true, std::nullopt, std::nullopt, {},
       {"confirmIdentity", "forgetAccount", "cleanUp", "deleteAccount", "afterDeleted"}},
      {"wrong password stops at once", true, true, AuthFailure::wrongCredentials, std::nullopt,
       {DeletionStop::identity, AuthFailure::wrongCredentials}, {"confirmIdentity"}},
      {"server keeps the account", true, false, std::nullopt, std::nullopt,
       {DeletionStop::server, AuthFailure::offline}, {"confirmIdentity", "forgetAccount"}},
      {"accounts service refuses", true, true, std::nullopt, AuthFailure::staleSignIn,
       {DeletionStop::account, AuthFailure::staleSignIn},
       {"confirmIdentity", "forgetAccount", "cleanUp", "deleteAccount"}},
      {"expired session asks the web api nothing", true, true, AuthFailure::staleSignIn,
       std::nullopt, {DeletionStop::identity, AuthFailure::staleSignIn}, {"confirmIdentity"}},
      {"accounts service offline after the api forgot", true, true, std::nullopt,
       AuthFailure::offline, {DeletionStop::account, AuthFailure::offline},
       {"confirmIdentity", "forgetAccount", "cleanUp", "deleteAccount"}},
  };
  for (const Case& c : cases) {
    // One log for every step, the gateway's own calls included.
    auto gateway = std::make_shared<FakeAuthGateway>();
    // A reference into the gateway, not a copy: the gateway, the web API and the callbacks below
    // all write to this one list, which is what makes their order comparable.
    QStringList& steps = gateway->asked;
    gateway->confirmAnswer = c.confirm;
    gateway->deleteAnswer = c.remove;
    std::shared_ptr<NolvexApi> api = c.liveApi
                                         ? std::shared_ptr<NolvexApi>(
                                               std::make_shared<ForgettingApi>(c.apiForgets, steps))
                                         : std::make_shared<AbsentApi>();
    std::optional<AccountDeletionResult> got;
    int answers = 0;
    AccountDeletion::run(
        QStringLiteral("hunter22"), api, gateway,
        [&](std::function<void()> done) {
          steps << QStringLiteral("cleanUp");
          done();
        },
        [&](std::function<void()> done) {
          steps << QStringLiteral("afterDeleted");
          done();
        },
        [&](AccountDeletionResult result) {
          got = result;
          // Counted so that an answer given twice, say once for a failure and once more at the
          // end, does not go unnoticed.
          ++answers;
        });
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(answers, 1) << c.name;
    EXPECT_EQ(*got, c.expected) << c.name;
    EXPECT_EQ(steps, c.steps) << c.name;
    // This holds for the cases that stop at confirmIdentity too, so that is the step which gets
    // the password, and it is handed over only once.
    EXPECT_EQ(gateway->lastPasswords, QStringList{"hunter22"}) << c.name;
  }
}

// The clean-up throws and never calls its done, so the deletion has to catch the exception and go
// on by itself. The account is still deleted, the last steps still run, and the result counts as a
// success.
TEST(AccountDeletionTest, ACleanUpThatThrowsDoesNotStopTheDeletion) {
  auto gateway = std::make_shared<FakeAuthGateway>();
  bool after = false;
  std::optional<AccountDeletionResult> got;
  AccountDeletion::run(
      QStringLiteral("pw"), std::make_shared<AbsentApi>(), gateway,
      [](std::function<void()>) { throw std::runtime_error("shared spaces gone"); },
      [&](std::function<void()> done) {
        after = true;
        done();
      },
      [&](AccountDeletionResult result) { got = result; });
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->succeeded());
  EXPECT_TRUE(after);
  EXPECT_TRUE(gateway->asked.contains("deleteAccount"));
}

// The text depends on both the stop and the failure. Stops at identity or server come before
// anything is removed, and a stop at account comes after the web API's turn, so only that one
// speaks of a part already gone. Without a failure, a general sentence for the stop is used.
TEST(AccountDeletionTest, MessagesSayHowFarTheDeletionGot) {
  const struct {
    AccountDeletionResult result;
    const char* text;
  } cases[] = {
      {{}, "Your account is deleted."},
      {{DeletionStop::identity, AuthFailure::wrongCredentials},
       "That email and password don't match."},
      {{DeletionStop::identity, AuthFailure::staleSignIn},
       "For your safety, sign out and back in, then try that again."},
      {{DeletionStop::identity, std::nullopt}, "That didn't match. Nothing was deleted."},
      {{DeletionStop::server, AuthFailure::offline},
       "Couldn't reach Nolvex's servers, so nothing was deleted. Check your connection and try "
       "again."},
      {{DeletionStop::account, AuthFailure::offline},
       "Can't reach the server right now. Part of your account is already gone — try again to "
       "finish deleting it."},
      {{DeletionStop::account, std::nullopt},
       "That didn't finish. Part of your account is already gone — try again to finish deleting "
       "it."},
  };
  // The expected texts are read as UTF-8 because some hold a long dash.
  for (const auto& c : cases) EXPECT_EQ(c.result.message(), QString::fromUtf8(c.text));
}

}  // namespace
}  // namespace nolvex
