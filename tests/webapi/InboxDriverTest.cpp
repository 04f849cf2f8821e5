// Fetching the inbox into the planner and the driver that polls it, against a stand-in web API.

#include <gtest/gtest.h>

#include "data/AppDatabase.h"
#include "data/DatabaseProvider.h"
#include "shell/HeldTimers.h"
#include "state/account/AuthCells.h"
#include "state/companion/CompanionController.h"
#include "state/notifications/AlertTimers.h"
#include "state/repository/ImportStore.h"
#include "state/repository/PageStore.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/webapi/InboxDriver.h"
#include "state/webapi/PullInbox.h"
#include "support/AppFixture.h"
#include "support/FakeAuthGateway.h"
#include "webapi/WebApiStandIn.h"

namespace nolvex::testing {
namespace {

Json itemOf(const char* id, const char* source, Json payload) {
  return {{"id", id}, {"source", source}, {"payload", std::move(payload)}};
}

class InboxFixture : public AppFixture {
 protected:
  // The answer stays in place for later requests too, so a repeated pull meets the same items
  // again.
  void offer(const Json& items) { standIn_.answerJson("/v1/inbox", 200, {{"items", items}}); }
  QStringList adoptedIds() { return repository()->imports().inboxAdopted().value(); }
  std::shared_ptr<TaskRepository> repository() { return container().read(taskRepositoryProvider); }
  QStringList titles() {
    QStringList all;
    const auto tasks = container().read(databaseProvider)->getAllBlocks();
    for (const TaskBlock& task : tasks.value()) {
      all << task.title;
    }
    // Sorted so that comparisons do not depend on the order the database returns rows in.
    all.sort();
    return all;
  }
  // The ids of every acknowledgement, one list per request.
  QList<QStringList> acknowledgements() {
    QList<QStringList> all;
    for (const auto& request : standIn_.server.requests()) {
      if (request.target != "/v1/inbox/ack") continue;
      QStringList ids;
      const Json body = parseJson(request.body.toStdString());
      for (const Json& id : body["ids"]) {
        ids << fromUtf8(id.get<std::string>());
      }
      all << ids;
    }
    return all;
  }
  // Turns the asynchronous fetch into a plain call by spinning until the callback has delivered
  // its result.
  PulledInbox pull() {
    std::optional<PulledInbox> got;
    pullInbox(api_, repository(), [&](PulledInbox adopted) { got = std::move(adopted); });
    EXPECT_TRUE(spinUntil([&] { return got.has_value(); }));
    // The acknowledgement is not waited for by the pull itself.
    spinUntil([&] { return standIn_.server.requestCount("/v1/inbox/ack") > acked_; }, 500);
    acked_ = standIn_.server.requestCount("/v1/inbox/ack");
    // A fetch that never answered becomes a failure value, so the caller's ASSERT_TRUE reports it.
    return got.value_or(PulledInbox::failure("no answer"));
  }

  WebApiStandIn standIn_;
  // Built from standIn_, which must therefore be declared first.
  std::shared_ptr<WorkerApi> api_ = standIn_.api();
  int acked_ = 0;
};

TEST_F(InboxFixture, NewItemsAreAdoptedInOrderAndRememberedBeforeTheyAreAcknowledged) {
  // i2 has a source that is not a delivery and i4 has a blank title, so neither is adopted,
  // remembered or acknowledged.
  offer(Json::array({
      itemOf("i1", "api:k1", {{"title", "Call the bank"}, {"via", "Shortcuts"}}),
      itemOf("i2", "mail:x", {{"title", "Spam"}}),
      itemOf("i3", "form:f1", {{"title", "Ana"}, {"formTitle", "Signup"}}),
      itemOf("i4", "api:k1", {{"title", "  "}}),
  }));
  QStringList rememberedAtAck;
  standIn_.server.handle("/v1/inbox/ack", [&](const LoopbackHttpServer::Request&) {
    // Reads the stored ids at the moment the acknowledgement arrives, which shows the order. If an
    // acknowledgement is lost after that, the item comes back and is recognised by its id instead
    // of becoming a second task.
    rememberedAtAck = adoptedIds();
    return LoopbackHttpServer::Answer{.status = 204};
  });
  const PulledInbox adopted = pull();
  ASSERT_TRUE(adopted) << adopted.error().toStdString();
  ASSERT_EQ(adopted->size(), 2);
  EXPECT_EQ((*adopted)[0].id(), "i1");
  EXPECT_EQ((*adopted)[1].id(), "i3");
  EXPECT_EQ(acknowledgements(), (QList<QStringList>{{"i1", "i3"}}));
  EXPECT_EQ(rememberedAtAck, QStringList({"i1", "i3"}));
  EXPECT_EQ(titles(), QStringList({"Ana", "Call the bank"}));

  // The service still lists them: they are acknowledged again, never made twice.
  for (int poll = 0; poll < 2; ++poll) {
    const PulledInbox again = pull();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isEmpty());
  }
  EXPECT_EQ(acknowledgements(),
            (QList<QStringList>{{"i1", "i3"}, {"i1", "i3"}, {"i1", "i3"}}));
  EXPECT_EQ(titles(), QStringList({"Ana", "Call the bank"}));
}

TEST_F(InboxFixture, RememberingKeepsTheLast500Ids) {
  QStringList stored;
  for (int i = 0; i < 499; ++i) stored << QStringLiteral("old%1").arg(i);
  ASSERT_TRUE(repository()->imports().rememberAdopted(stored));
  offer(Json::array({itemOf("n1", "api:k", {{"title", "A"}}),
                     itemOf("n2", "api:k", {{"title", "B"}}),
                     itemOf("n3", "api:k", {{"title", "C"}})}));
  ASSERT_TRUE(pull());
  const QStringList kept = adoptedIds();
  // 499 stored ids and 3 new ones make 502, so old0 and old1 are dropped. The new ids take the
  // last places, 497 to 499.
  ASSERT_EQ(kept.size(), 500);
  EXPECT_EQ(kept.first(), "old2");
  EXPECT_EQ(kept.mid(497), QStringList({"n1", "n2", "n3"}));
}

TEST_F(InboxFixture, AFormAnswerThatCannotBePlacedIsRememberedNotFetchedForever) {
  // A collection filed under another task takes no rows.
  const TaskBlock outer = repository()->tasks().createUnscheduled("Outer").value();
  const TaskBlock nested = repository()->pages().createCollection("Reading").value();
  // The nesting is what makes the target collection unable to take the answer.
  ASSERT_TRUE(repository()->pages().setParent(nested.id, outer.id));
  offer(Json::array({itemOf("f1", "form:x", {{"title", "Dune"}, {"target", toUtf8(nested.id)}}),
                     itemOf("m1", "mail:x", {{"title", "Hi"}})}));
  const PulledInbox adopted = pull();
  ASSERT_TRUE(adopted);
  EXPECT_TRUE(adopted->isEmpty());
  // f1 counts as dealt with though no task came of it, so later polls do not try it again. m1 is
  // no delivery and is left alone.
  EXPECT_EQ(adoptedIds(), QStringList{"f1"});
  EXPECT_EQ(acknowledgements(), (QList<QStringList>{{"f1"}}));
  EXPECT_FALSE(titles().contains("Dune"));
}

TEST_F(InboxFixture, AFailedFetchAdoptsNothing) {
  standIn_.answerJson("/v1/inbox", 503, Json::object());
  const PulledInbox adopted = pull();
  // A 503 gives a successful but empty result, so the caller sees nothing new rather than an
  // error. No acknowledgement goes out.
  ASSERT_TRUE(adopted);
  EXPECT_TRUE(adopted->isEmpty());
  EXPECT_EQ(standIn_.server.requestCount("/v1/inbox/ack"), 0);
}

// Adds what the driver reads from the container: timers that fire only when a test says so, and a
// gateway that starts signed in. Tests bind a client, and change the account if they need to,
// before they build the driver.
class InboxDriverTest : public InboxFixture {
 protected:
  InboxDriverTest() {
    // The overrides go in here, ahead of any driver. timers_ and gateway_ already exist, since
    // member initialisers run before the constructor body.
    container().overrideWith(alertTimersProvider, std::shared_ptr<AlertTimers>(timers_));
    container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway_));
    gateway_->state = SignedIn{Account{"u1", "a@example.org", "Ann", "ann"}};
  }
  void bind(std::shared_ptr<NolvexApi> api) { container().overrideWith(nolvexApiProvider, api); }
  int inboxAsks() const { return standIn_.server.requestCount("/v1/inbox"); }
  // Neither the first poll nor a later one sends anything.
  void expectNoRequest() {
    InboxDriver driver(container(), nullptr);
    // Lets the first poll that the constructor scheduled run. The driver is then polled by hand
    // and by its timer, so all three ways in are covered.
    drainEvents();
    driver.poll();
    // The timer is live although the polls before it asked nothing.
    ASSERT_TRUE(timers_->fireNext());
    drainEvents();
    // Counts requests to every path, so a stray acknowledgement would show as well.
    EXPECT_EQ(standIn_.server.totalRequests(), 0);
    EXPECT_FALSE(driver.busy());
  }

  std::shared_ptr<HeldTimers> timers_ = std::make_shared<HeldTimers>();
  std::shared_ptr<FakeAuthGateway> gateway_ = std::make_shared<FakeAuthGateway>();
};

TEST_F(InboxDriverTest, PollsAfterTheFirstFrameThenEveryTwoMinutes) {
  bind(api_);
  offer(Json::array());
  InboxDriver driver(container(), nullptr);
  // Building the driver sends nothing by itself; the first poll needs the event loop to turn.
  EXPECT_EQ(inboxAsks(), 0);
  ASSERT_TRUE(spinUntil([&] { return inboxAsks() == 1 && !driver.busy(); }));
  // Starts at 2 because the first poll is already counted, so tick equals the number of requests
  // expected after each firing.
  for (int tick = 2; tick <= 3; ++tick) {
    // One timer is live between polls; a second would make the driver ask too often.
    ASSERT_EQ(timers_->live().size(), 1u);
    EXPECT_EQ(timers_->live().front()->delay, InboxDriver::kPeriod);
    ASSERT_TRUE(timers_->fireNext());
    ASSERT_TRUE(spinUntil([&] { return inboxAsks() == tick && !driver.busy(); }));
  }
}

TEST_F(InboxDriverTest, SignedOutNothingIsAsked) {
  gateway_->state = SignedOut{};
  bind(api_);
  expectNoRequest();
}

TEST_F(InboxDriverTest, WithoutALiveClientNothingIsAsked) {
  WorkerApi::Setup setup = standIn_.setup();
  // The account stays signed in, so the client without a token is the only thing that holds the
  // polls back.
  setup.token.canGive = false;
  bind(std::make_shared<WorkerApi>(setup));
  expectNoRequest();
}

TEST_F(InboxDriverTest, APollThatAdoptsTasksMakesOneHappyRemark) {
  bind(api_);
  offer(Json::array({itemOf("i1", "api:k", {{"title", "One"}, {"via", "Zap"}}),
                     itemOf("i2", "api:k", {{"title", "Two"}, {"via", "Zap"}})}));
  standIn_.answerEmpty("/v1/inbox/ack", 204);
  auto& companion = container().read(companionControllerProvider);
  InboxDriver driver(container(), nullptr);
  // Two tasks arrive in one poll and make a single remark, not one each.
  ASSERT_TRUE(spinUntil([&] { return companion.remarks() == 1; }));
  EXPECT_EQ(companion.state().animation, "happy");
  EXPECT_TRUE(companion.state().text.contains("arrived")) << companion.state().text.toStdString();
  // The next poll finds both adopted already: nothing more to say.
  ASSERT_TRUE(timers_->fireNext());
  ASSERT_TRUE(spinUntil([&] { return inboxAsks() == 2 && !driver.busy(); }));
  // Gives a late remark the chance to appear before the count is checked.
  drainEvents();
  EXPECT_EQ(companion.remarks(), 1);
}

TEST_F(InboxDriverTest, ATickDuringARunningPollIsDropped) {
  bind(api_);
  // The delayed answer keeps the first poll open long enough for the tick and the manual poll to
  // fall inside it.
  standIn_.server.answer("/v1/inbox", {.status = 200, .body = R"({"items":[]})", .delayMs = 300,
                                       .contentType = "application/json"});
  InboxDriver driver(container(), nullptr);
  ASSERT_TRUE(spinUntil([&] { return driver.busy(); }));
  ASSERT_TRUE(timers_->fireNext());
  driver.poll();
  ASSERT_TRUE(spinUntil([&] { return !driver.busy(); }));
  drainEvents();
  // Both were dropped and not queued: nothing more is asked once the running poll ends.
  EXPECT_EQ(inboxAsks(), 1);
  // A poll after that goes through, which shows that the busy state was cleared.
  driver.poll();
  ASSERT_TRUE(spinUntil([&] { return inboxAsks() == 2 && !driver.busy(); }));
}

}  // namespace
}  // namespace nolvex::testing
