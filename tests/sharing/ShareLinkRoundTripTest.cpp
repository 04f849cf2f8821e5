/*
 * Sends a task from one planner to another over loopback HTTP and a local socket. Planner A
 * publishes through a CloudflareShareHost with a token, and planner B downloads through one
 * without. The address reaches B twice, first as its own start argument and then handed over by a
 * second start, and each arrival must add exactly one tray task.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <future>

#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "models/share/TemplateOf.h"
#include "platform/InstanceHandOff.h"
#include "platform/QtHttpClient.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/share/CloudflareShareHost.h"
#include "state/share/ShareHostCells.h"
#include "state/share/ShareImportCells.h"
#include "support/AppFixture.h"
#include "support/EventLoopWait.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInShareHost.h"
#include "widgets/share/ShareImportDriver.h"

namespace nolvex::testing {
namespace {

// Planner B: this fixture's container, the running planner a link is handed to.
class ShareLinkRoundTripTest : public AppFixture {
 protected:
  // Onboarding is settled from the outset, so the driver has no first run to wait for. Planner B's
  // host gets no token, which shows that a download works without signing in.
  ShareLinkRoundTripTest() {
    standIn_.mount(server_, {"token-of-a"});
    container().overrideFactory(storedCompanionJsonProvider, [](Ref&) {
      CompanionSettings settings;
      settings.onboarding.step = OnboardingStep::settled;
      return std::optional<QString>(settings.encode());
    });
    container().overrideWith(shareHostProvider, std::shared_ptr<ShareHost>(hostFor({})));
  }

  // The token source answers at once with the captured token, nullopt meaning signed out. The
  // clock is fixed at the test time, so the expiry does not depend on the day the test runs.
  std::shared_ptr<CloudflareShareHost> hostFor(std::optional<QString> token) {
    return std::make_shared<CloudflareShareHost>(
        server_.base(), [token](std::function<void(std::optional<QString>)> done) { done(token); },
        http_, [] { return defaultTestNow(); });
  }

  // Planner A publishes its task and gives the link's public address.
  QString publishFromPlannerA() {
    TaskBlock task;
    task.id = QStringLiteral("a-1");
    task.title = QStringLiteral("Morning pages");
    task.description = QStringLiteral("Three pages, longhand");
    task.colorValue = 0xFF8B5CF6;
    task.originalPlannedSeconds = 1200;
    task.checklistJson = QStringLiteral(R"([{"id":"s","text":"Coffee","done":true}])");
    // The token must be one of those mounted in the constructor.
    auto plannerA = hostFor(QStringLiteral("token-of-a"));
    std::optional<ShareResult> result;
    plannerA->publish(templateOf(task, std::nullopt, defaultTestNow()), Expiry::week,
                      [&](ShareResult r) { result = r; });
    // The server lives in this process, so the event loop has to turn for the reply to come.
    EXPECT_TRUE(spinUntil([&] { return result.has_value(); }));
    // ASSERT macros need a void function, so a failure here comes back as an empty address, which
    // the test asserts on.
    if (!result || !result->link()) return {};
    return result->link()->urlOn(plannerA->host());
  }

  // Gives a count and not a yes or no, so that a link imported twice shows up.
  int trayCount(const QString& title) {
    int count = 0;
    const auto tasks = container().read(taskRepositoryProvider)->tasks().getAllBlocks();
    for (const TaskBlock& task : tasks.value()) {
      if (task.unscheduled && task.title == title) ++count;
    }
    return count;
  }

  LoopbackHttpServer server_;
  StandInShareHost standIn_;
  std::shared_ptr<HttpClient> http_ = std::make_shared<QtHttpClient>();
};

TEST_F(ShareLinkRoundTripTest, ALinkOpenedAtStartAndWhileRunningArrivesOnceEachTime) {
  const QString address = publishFromPlannerA();
  ASSERT_FALSE(address.isEmpty());
  ASSERT_EQ(standIn_.stored().size(), 1);

  QTemporaryDir runtime;
  const QString socket = runtime.filePath(QStringLiteral("b.socket"));
  // Planner B's data folder, held by the first start and found held by the second.
  const auto folderLock = Result<QString>::success(runtime.filePath(QStringLiteral("b.lock")));
  LocalSocketHandOff plannerB(Result<QString>::success(socket), folderLock);
  ASSERT_EQ(*plannerB.claim({address}), InstanceHandOff::Claim::First);
  // The start argument is passed on before the driver exists, so the driver must also pick up an
  // id that was already waiting when it was created.
  followShareArguments(container(), plannerB, {address});
  QWidget home;
  new ShareImportDriver(container(), &home);
  EXPECT_TRUE(spinUntil([&] { return trayCount(QStringLiteral("Morning pages")) == 1; }));

  // A second start with the same address hands it over and ends.
  auto later = std::async(std::launch::async, [&] {
    // Claims on a thread of its own, so that this thread can keep its event loop running while the
    // claim waits for an answer.
    LocalSocketHandOff handOff(Result<QString>::success(socket), folderLock);
    return handOff.claim({address});
  });
  // A wait of zero seconds only asks whether the claim has ended. Calling get() straight away
  // would block the loop until then.
  ASSERT_TRUE(spinUntil(
      [&] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(*later.get(), InstanceHandOff::Claim::HandedOff);
  EXPECT_TRUE(spinUntil([&] { return trayCount(QStringLiteral("Morning pages")) == 2; }));
  // One more turn of the loop gives a surplus import the chance to appear before the count is
  // checked again.
  drainEvents();
  EXPECT_EQ(trayCount(QStringLiteral("Morning pages")), 2);
  EXPECT_EQ(standIn_.downloads(), 2);
}

}  // namespace
}  // namespace nolvex::testing
