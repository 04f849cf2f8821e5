// Deleting the account end to end: the shipped web API client, the accounts gateway on the
// stand-in accounts service, and the settings' last steps.

#include <gtest/gtest.h>

#include "accounts/FakeKeyring.h"
#include "core/Clock.h"
#include "platform/QtHttpClient.h"
#include "state/account/AuthCells.h"
#include "state/account/SharedAccountGateway.h"
#include "state/repository/SettingsStore.h"
#include "state/repository/TaskRepository.h"
#include "state/webapi/AccountDeletion.h"
#include "state/webapi/WorkerApi.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/RecordingOpenCommand.h"
#include "support/StandInAccountsService.h"

namespace nolvex::testing {
namespace {

using Service = StandInAccountsService;

class AccountDeletionService : public AppFixture {};

// Signs in with a code, stores the account as the app would, deletes it, and then checks the
// request sent, the gateway's state and the stored account.
TEST_F(AccountDeletionService, WithTheShippedWebApiAnAccountCanBeDeleted) {
  Service service;
  SharedAccountGateway::Setup setup;
  setup.accountsBase = service.base();
  setup.project = QString::fromLatin1(Service::kProject);
  setup.webBase = QUrl(QStringLiteral("https://web.nolvex.test/"));
  setup.sessionFolder = supportFolder();
  setup.http = std::make_shared<QtHttpClient>();
  setup.keyring = std::make_shared<FakeKeyring>();
  setup.clock = container().read(clockProvider);
  setup.opener = std::make_shared<RecordingOpenCommand>();
  auto gateway = std::make_shared<SharedAccountGateway>(setup);
  // The container and the deletion below share this one gateway object, so the sign-out in the
  // last step is the same one the container's readers see.
  container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway));
  bindWebApi(container());

  // The reply has to be in place before verifyCode sends its request.
  service.answerNext(Service::kEmailVerify, 200,
                     Service::grant("u1", "a@b.c", "Ann", "r1", "x1", 3600));
  std::optional<AuthResult> signedIn;
  gateway->verifyCode("a@b.c", "123456", [&](AuthResult result) { signedIn = result; });
  // Real HTTP answers arrive through the event loop, so the test keeps it running until the
  // callback has filled in the result.
  ASSERT_TRUE(pumpUntil([&] { return signedIn.has_value(); }, 30000));
  ASSERT_TRUE(signedIn->account);
  auto repository = container().read(taskRepositoryProvider);
  ASSERT_TRUE(repository->settings().setAccount(*signedIn->account));
  service.answer(Service::kMe, 200, Json::object());

  std::optional<AccountDeletionResult> result;
  int lastSteps = 0;
  // The password is empty because this account signed in with a code.
  AccountDeletion::run(
      QString(), container().read(nolvexApiProvider), gateway,
      [](std::function<void()> done) { done(); },
      [&](std::function<void()> done) {
        ++lastSteps;
        // Signing out finishes later, after this callback has returned, so done is captured by
        // copy. It is called only once the stored account is cleared, and the deletion's answer
        // waits for it.
        gateway->signOut([&, done] {
          EXPECT_TRUE(repository->settings().setAccount(std::nullopt));
          done();
        });
      },
      [&](AccountDeletionResult answer) { result = answer; });
  ASSERT_TRUE(pumpUntil([&] { return result.has_value(); }, 30000));
  EXPECT_EQ(result->message(), "Your account is deleted.");
  EXPECT_EQ(lastSteps, 1);
  ASSERT_EQ(service.requestsTo(Service::kMe).size(), 1);
  EXPECT_EQ(service.requestsTo(Service::kMe).first().method, "DELETE");
  EXPECT_EQ(gateway->current(), AuthState(SignedOut{}));
  // The account cell follows the settings with a delay, so its change is waited for rather than
  // read at once.
  ASSERT_TRUE(pumpUntil([&] { return !container().read(accountProvider).has_value(); }));
}

}  // namespace
}  // namespace nolvex::testing
