/*
 * Runs the import of a shared task end to end inside one process: a test puts an id into
 * importLinkProvider, lets the event loop turn, then looks at what the host was asked for, what
 * reached the task store and what the snack bar says. The fixture swaps the stored companion
 * settings, the auth gateway and the share host for doubles before it creates the driver. An
 * import waits until settle() has delivered finished onboarding, so the import tests call it first
 * or make its absence the case. The closing tests cover the host bound at start-up and the reading
 * of ids from start arguments.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "BuildSettings.h"
#include "core/cells/Container.h"
#include "models/companion/CompanionSettings.h"
#include "models/page/PageBlock.h"
#include "models/task/TaskBlockX.h"
#include "state/account/AccountGatewayBinding.h"
#include "state/account/AuthCells.h"
#include "state/account/LoginGate.h"
#include "state/companion/CompanionSettingsCells.h"
#include "state/repository/TaskRepository.h"
#include "state/repository/TaskStore.h"
#include "state/share/ShareHost.h"
#include "state/share/ShareHostCells.h"
#include "state/share/ShareImportCells.h"
#include "state/shell/TourCells.h"
#include "support/AppFixture.h"
#include "support/FakeAuthGateway.h"
#include "support/LoopbackHttpServer.h"
#include "widgets/common/SnackBar.h"
#include "widgets/common/SnackBarHost.h"
#include "widgets/share/ShareImportDriver.h"

namespace nolvex::testing {
namespace {

// Starts as nullopt, which is how the app looks before its settings have loaded. The fixture's
// factory watches this cell, so setting it later makes storedCompanionJsonProvider deliver the new
// text.
const StateCell<std::optional<QString>> deliveredSettingsJson{
    "deliveredSettingsJson", [](Ref&) { return std::optional<QString>(); }};

// Both ids have the shape ShareIds::looksReal accepts: twelve characters, with none of i, l, o, 0
// or 1.
const QString kId = QStringLiteral("abcdefghjkmn");
const QString kOtherId = QStringLiteral("zyxwvutsrqpn");

// A host whose links a test stores, recording every fetch asked of it.
class ScriptedShareHost final : public ShareHost {
 public:
  QHash<QString, ShareLink> links;
  QStringList fetched;

  QString host() const override { return QStringLiteral("share.test"); }
  bool canPublish() const override { return false; }
  // Answers with a failure at once, in line with canPublish() being false; these tests only
  // import.
  void publish(const TaskTemplate&, Expiry, Published done) override {
    done(ShareResult::failed(ShareFailure::notConfigured));
  }
  // The id is recorded before the lookup, so a fetch that finds nothing counts too. The answer
  // comes inside the call, and an id missing from links gives nullopt, the answer for a link that
  // no longer exists.
  void fetchLink(const QString& id, Fetched done) override {
    fetched << id;
    if (links.contains(id)) {
      done(links.value(id));
    } else {
      done(std::nullopt);
    }
  }
};

// The link has no expiry. Its description, color and 2700 seconds (45 minutes) are the values the
// first test looks for on the imported task, so change them together.
ShareLink linkTitled(const QString& id, const QString& title) {
  TaskTemplate templ;
  templ.name = title;
  templ.description = QStringLiteral("From a friend");
  templ.color = 0xFF336699;
  templ.seconds = 2700;
  templ.at = defaultTestNow();
  return ShareLink{id, templ, defaultTestNow(), std::nullopt};
}

class ShareImportDriverTest : public AppFixture {
 protected:
  // The overrides come before the driver, so whatever it reads first already resolves to the
  // doubles. No pointer to the driver is kept: it is given screen_, which is declared last and so
  // is destroyed before the gateway and the host.
  ShareImportDriverTest() {
    container().overrideFactory(storedCompanionJsonProvider,
                                [](Ref& ref) { return ref.watch(deliveredSettingsJson); });
    container().overrideWith(authGatewayProvider, std::shared_ptr<AuthGateway>(gateway_));
    container().overrideWith(shareHostProvider, std::shared_ptr<ShareHost>(host_));
    host_->links.insert(kId, linkTitled(kId, QStringLiteral("Plan the trip")));
    host_->links.insert(kOtherId, linkTitled(kOtherId, QStringLiteral("Water plants")));
    screen_.resize(800, 600);
    new ShareImportDriver(container(), &screen_);
  }

  // Delivers settings as encoded JSON through the watched cell, the way stored ones would arrive.
  // Passing another step stands for a first run that is still going on.
  void settle(OnboardingStep step = OnboardingStep::settled) {
    CompanionSettings settings;
    settings.onboarding.step = step;
    container().set(deliveredSettingsJson, std::optional<QString>(settings.encode()));
  }

  // A task counts as being in the tray when it is unscheduled and not deleted, so a task placed on
  // the day would not show up here.
  QStringList trayTitles() {
    QStringList titles;
    const auto tasks = container().read(taskRepositoryProvider)->tasks().getAllBlocks();
    for (const TaskBlock& task : tasks.value()) {
      if (task.unscheduled && !task.deleted) titles << task.title;
    }
    return titles;
  }

  const SnackBar& bar() { return windowSnackBar(container(), &screen_); }

  std::shared_ptr<FakeAuthGateway> gateway_ = std::make_shared<FakeAuthGateway>();
  std::shared_ptr<ScriptedShareHost> host_ = std::make_shared<ScriptedShareHost>();
  QWidget screen_;
};

TEST_F(ShareImportDriverTest, AFetchedLinkBecomesATrayTaskWithASnackBar) {
  settle();
  container().set(importLinkProvider, std::optional<QString>(kId));
  EXPECT_TRUE(host_->fetched.isEmpty());  // not before the current event ends
  drainEvents();
  EXPECT_EQ(host_->fetched, QStringList{kId});
  // The cell is emptied once the id is taken. That is what lets WaitsForEveryQuietCondition set
  // the same id again and see it fetched each time.
  EXPECT_EQ(container().read(importLinkProvider), std::nullopt);
  EXPECT_EQ(trayTitles(), QStringList{QStringLiteral("Plan the trip")});
  const TaskBlock task = container().read(taskRepositoryProvider)->tasks().getAllBlocks()->front();
  EXPECT_EQ(task.description, QStringLiteral("From a friend"));
  // The color fills all 32 bits, too much for a signed int, so the comparison is made in qint64.
  EXPECT_EQ(task.colorValue, qint64{0xFF336699});
  EXPECT_EQ(task.originalPlannedSeconds, 2700);
  EXPECT_EQ(bar().message(), QStringLiteral("\"Plan the trip\" is in your tray."));
  // The time left shrinks while the test runs, so it is checked as a range: at most the full 5
  // seconds, and more than 4.
  EXPECT_GT(bar().remainingMs(), 4000);
  EXPECT_LE(bar().remainingMs(), 5000);
}

TEST_F(ShareImportDriverTest, AnIdWithoutALinkSaysItIsGone) {
  settle();
  // Well formed, but stored nowhere, so the host answers nullopt. The message then stays for up to
  // 4 seconds, not the 5 of a successful import.
  container().set(importLinkProvider, std::optional<QString>(QStringLiteral("nnnnnnnnnnnn")));
  drainEvents();
  EXPECT_TRUE(trayTitles().isEmpty());
  EXPECT_EQ(bar().message(), QStringLiteral("That link's gone — it may have expired."));
  EXPECT_GT(bar().remainingMs(), 3000);
  EXPECT_LE(bar().remainingMs(), 4000);
}

// A received link brings in one task of at most 1,000 steps and 100 tags: one past either is
// refused with the reason, and nothing is added.
TEST_F(ShareImportDriverTest, ALinkPastTheStepsOrTagsATaskTakesIsRefused) {
  settle();
  ShareLink steps = linkTitled(kId, QStringLiteral("Many steps"));
  // Each link passes just one limit, and only by one: 1001 steps here and 101 tags below. The
  // message can then name only that limit and its count.
  for (int i = 0; i < 1001; ++i) steps.templ.checklist << QStringLiteral("step %1").arg(i);
  ShareLink tags = linkTitled(kOtherId, QStringLiteral("Many tags"));
  for (int i = 0; i < 101; ++i) tags.templ.tags << QStringLiteral("t%1").arg(i);
  const std::pair<ShareLink, QString> cases[] = {
      {steps,
       "That shared task can't be brought in — it has 1001 steps, and a task takes at most "
       "1000."},
      {tags,
       "That shared task can't be brought in — it has 101 tags, and a task takes at most "
       "100."},
  };
  for (const auto& [link, said] : cases) {
    // Inserting under an id already present replaces the fixture's ordinary link, so the fetch
    // gets the oversized one.
    host_->links.insert(link.id, link);
    container().set(importLinkProvider, std::optional<QString>(link.id));
    drainEvents();
    EXPECT_EQ(bar().message(), said);
  }
  EXPECT_TRUE(trayTitles().isEmpty());
}

TEST_F(ShareImportDriverTest, WaitsForEveryQuietCondition) {
  struct Case {
    const char* name;
    std::function<void()> hold;
    std::function<void()> release;
  };
  // Each case holds the import back by one condition, then lifts it. The first needs
  // deliveredSettingsJson still at nullopt, so it has to stay first: any earlier settle() would
  // leave nothing for it to wait on.
  const Case cases[] = {
      {"settings not loaded", [] {}, [this] { settle(); }},
      {"first run not over", [this] { settle(OnboardingStep::askingTour); }, [this] { settle(); }},
      {"intro cards", [this] { container().set(introOnScreen, true); },
       [this] { container().set(introOnScreen, false); }},
      {"tour", [this] { container().set(tourRunningProvider, true); },
       [this] { container().set(tourRunningProvider, false); }},
      {"sign-in gate", [this] { requestSignIn(container()); },
       [this] { container().set(signInRequestedProvider, false); }},
  };
  int imported = 0;
  for (const Case& c : cases) {
    // Later cases begin with onboarding settled, so that only their own condition can be what
    // holds the import.
    if (std::string(c.name) != "settings not loaded") settle();
    c.hold();
    container().set(importLinkProvider, std::optional<QString>(kId));
    drainEvents();
    // The count covers all cases so far. In the third case, for example, it is still 2 here and
    // must be 3 after the release, so an early fetch and a doubled one both fail.
    EXPECT_EQ(host_->fetched.size(), imported) << c.name;
    c.release();
    drainEvents();
    EXPECT_EQ(host_->fetched.size(), ++imported) << c.name;
  }
  // The same id was imported five times and made five tasks: an import does not look for an
  // earlier copy.
  EXPECT_EQ(trayTitles().size(), imported);
}

TEST_F(ShareImportDriverTest, AnIdReplacedBeforeTheStepRunsIsNotImported) {
  settle();
  container().set(importLinkProvider, std::optional<QString>(kId));
  // No event runs between the two writes, so the driver's deferred step comes after both and finds
  // only the second id in the cell.
  container().set(importLinkProvider, std::optional<QString>(kOtherId));
  drainEvents();
  EXPECT_EQ(host_->fetched, QStringList{kOtherId});
  EXPECT_EQ(trayTitles(), QStringList{QStringLiteral("Water plants")});
}

TEST_F(ShareImportDriverTest, PageBlocksArriveWithoutLocalFiles) {
  settle();
  ShareLink link = linkTitled(kId, QStringLiteral("Moodboard"));
  PageBlock image;
  image.id = QStringLiteral("i");
  image.kind = PageBlockKind::image;
  // A path on the sender's machine means nothing to the receiver. The image block itself must
  // survive the import, with only its path emptied.
  image.image.path = QStringLiteral("/home/me/secret.png");
  link.templ.pageBlocks = encodePageBlocks({image});
  host_->links.insert(kId, link);
  container().set(importLinkProvider, std::optional<QString>(kId));
  drainEvents();
  const TaskBlock task = container().read(taskRepositoryProvider)->tasks().getAllBlocks()->front();
  const auto blocks = TaskBlockX::pageBlocksFor(task, 1).value();
  // An assertion, because the next line indexes the first block.
  ASSERT_EQ(blocks.size(), 1);
  EXPECT_EQ(blocks[0].image.path, QString());
}

class ShareHostBindingTest : public AppFixture {};

TEST_F(ShareHostBindingTest, StartUpBindsTheLiveHostOnTheBuildsWebHost) {
  {
    // A container without bindings gives a host that cannot publish, so the true seen further down
    // comes from the binding calls.
    Container unbound;
    EXPECT_FALSE(unbound.read(shareHostProvider)->canPublish());
  }
  bindAccountGateway(container());
  bindShareHost(container());
  const auto host = container().read(shareHostProvider);
  EXPECT_TRUE(host->canPublish());
  // The expected name is worked out from the build setting by shareHostNameOf, so the check holds
  // whichever address the build carries.
  EXPECT_EQ(host->host(), shareHostNameOf(QString::fromUtf8(build::kShareHostUrl)));
  // Nobody is signed in: the gateway's token source gives none, so nothing is sent.
  std::optional<ShareResult> result;
  host->publish(linkTitled(kId, QStringLiteral("Plan")).templ, Expiry::day,
                [&](ShareResult r) { result = r; });
  // The answer comes through a callback that may run later, so the loop is spun until it is there;
  // the next line reads it.
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->failure(), ShareFailure::signedOut);
}

TEST(ShareArgumentsTest, ReadsAnIdFromALinkAddressOrABareId) {
  const QString host = QStringLiteral("share.test");
  struct Case {
    const char* argument;
    const char* id;
  };
  // A null id means the argument is refused. A link must use https, name the given host without
  // user info and have exactly /s/ and an id as its path. Letter case is ignored in the host but
  // not in the id. The last argument has twelve characters, but 0 is not in the alphabet.
  const Case cases[] = {
      {"abcdefghjkmn", "abcdefghjkmn"},
      {"https://share.test/s/abcdefghjkmn", "abcdefghjkmn"},
      {"https://SHARE.test/s/abcdefghjkmn", "abcdefghjkmn"},
      {"http://share.test/s/abcdefghjkmn", nullptr},
      {"https://evil.test/s/abcdefghjkmn", nullptr},
      {"https://user@share.test/s/abcdefghjkmn", nullptr},
      {"https://share.test/s/abcdefghjkmn.json", nullptr},
      {"https://share.test/s/ABCDEFGHJKMN", nullptr},
      {"https://share.test/x/abcdefghjkmn", nullptr},
      {"https://share.test/s/../abcdefghjkmn", nullptr},
      {"--minimized", nullptr},
      {"abcdefghjkm0", nullptr},
  };
  for (const Case& c : cases) {
    const auto id = shareIdOfArgument(QString::fromUtf8(c.argument), host);
    EXPECT_EQ(id, c.id ? std::optional<QString>(QString::fromUtf8(c.id)) : std::nullopt)
        << c.argument;
  }
}

}  // namespace
}  // namespace nolvex::testing
