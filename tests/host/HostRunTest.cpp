#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "AppMain.h"
#include "HostRun.h"
#include "core/cells/Container.h"
#include "platform/PlatformCells.h"
#include "platform/PlatformRegistry.h"
#include "support/FakeHttpClient.h"
#include "window/QtWindowManager.h"

namespace nolvex {
namespace {

// A plug-in that only tells the journal it was registered.
class JournalPlugin final : public PlatformPlugin {
 public:
  bool isAvailable() const override { return true; }
};

struct EntryOutcome {
  bool runs;          // what the entry point answers
  int expectedExit;   // what the host answers
};

class HostRunEntryTest : public ::testing::TestWithParam<EntryOutcome> {};

// The entry point runs exactly once, after every registration, and sees every plug-in; when it
// declines (a planner already runs), the loop never starts and the process ends with 0.
TEST_P(HostRunEntryTest, RunsTheEntryPointOnceAfterTheLastRegistration) {
  const EntryOutcome outcome = GetParam();
  std::vector<std::string> journal;
  QStringList seenChannels;
  QStringList seenArguments;
  bool loopRan = false;
  const int exitCode = host::runHost(
      {[&](PlatformRegistry& registry) {
         for (const char* channel : {"test/first", "test/second", "test/third"}) {
           registry.registerPlugin(QString::fromLatin1(channel), std::make_shared<JournalPlugin>());
           journal.push_back(std::string("register ") + channel);
         }
       },
       [&](Container& container, const QStringList& arguments) {
         journal.push_back("entry");
         seenChannels = container.read(platformRegistryProvider)->channels();
         seenArguments = arguments;
         if (outcome.runs) {
           QTimer::singleShot(0, [&loopRan, code = outcome.expectedExit] {
             loopRan = true;
             QCoreApplication::exit(code);
           });
         }
         return outcome.runs;
       }});
  EXPECT_EQ(exitCode, outcome.expectedExit);
  EXPECT_EQ(loopRan, outcome.runs);
  EXPECT_EQ(journal, (std::vector<std::string>{"register test/first", "register test/second",
                                               "register test/third", "entry"}));
  EXPECT_EQ(seenChannels, (QStringList{QStringLiteral("test/first"), QStringLiteral("test/second"),
                                       QStringLiteral("test/third")}));
  EXPECT_EQ(seenArguments, QCoreApplication::arguments().mid(1));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, HostRunEntryTest,
                         ::testing::Values(EntryOutcome{true, 0}, EntryOutcome{true, 4},
                                           EntryOutcome{false, 0}));

// Ignores every request to close the watched window, as an app that must finish first would.
class RefuseClose final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    ++refused;
    event->ignore();
    return true;
  }
  int refused = 0;
};

struct QuitCase {
  const char* name;
  bool closeHandlerRefuses;
  int expectedExit;  // 9: ended by the test's own timer, the window still open
};

class HostQuitTest : public ::testing::TestWithParam<QuitCase> {};

// Closing the only window ends the loop with 0, unless the app's close handling keeps the window
// open: then the process runs on until something else ends it.
TEST_P(HostQuitTest, ClosingTheOnlyWindowEndsTheRunUnlessTheAppKeepsItOpen) {
  const QuitCase quitCase = GetParam();
  // Whatever an earlier test or the toolkit's default left, the host sets the rule itself.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  auto window = std::make_shared<plugins::QtWindowManager>();
  RefuseClose refuse;
  bool visibleAfterClose = false;
  int refusedBeforeEnd = 0;
  // Timers of this test die with it, so none fires into a later test's loop.
  QObject timers;
  const int exitCode = host::runHost(
      {[&](PlatformRegistry& registry) {
         registry.registerPlugin(QString::fromLatin1(WindowManager::kChannel), window);
       },
       [&](Container& container, const QStringList&) {
         auto manager = platformPlugin<WindowManager>(container);
         manager->ensureInitialized();
         manager->waitUntilReadyToShow(mainWindowOptions(), [manager] { manager->show(); });
         manager->setContent(new QWidget);
         if (quitCase.closeHandlerRefuses) window->window()->installEventFilter(&refuse);
         QTimer::singleShot(100, &timers, [&] { window->window()->close(); });
         QTimer::singleShot(400, &timers, [&] {
           visibleAfterClose = window->isVisible();
           refusedBeforeEnd = refuse.refused;
           QCoreApplication::exit(9);
         });
         return true;
       }});
  EXPECT_EQ(exitCode, quitCase.expectedExit);
  EXPECT_EQ(visibleAfterClose, quitCase.closeHandlerRefuses);
  EXPECT_EQ(refusedBeforeEnd, quitCase.closeHandlerRefuses ? 1 : 0);
  // The host destroyed the window once the loop had ended.
  EXPECT_FALSE(window->window());
}

INSTANTIATE_TEST_SUITE_P(CloseHandlers, HostQuitTest,
                         ::testing::Values(QuitCase{"Accepts", false, 0},
                                           QuitCase{"Refuses", true, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The planner itself, on the real window: closing its window ends the run with 0 (its close
// handling flushes what is being edited and lets the window go).
TEST(HostQuitWithPlannerTest, ClosingThePlannersWindowEndsTheRunWithZero) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  auto window = std::make_shared<plugins::QtWindowManager>();
  bool shown = false;
  QObject timers;
  const int exitCode = host::runHost(
      {[&](PlatformRegistry& registry) {
         registry.registerPlugin(QString::fromLatin1(WindowManager::kChannel), window);
       },
       [&](Container& container, const QStringList&) {
         container.overrideWith(appFoldersProvider,
                                std::shared_ptr<const AppFolders>(
                                    std::make_shared<RootedAppFolders>(root.path())));
         container.overrideWith(httpClientProvider, std::shared_ptr<HttpClient>(
                                                        std::make_shared<testing::FakeHttpClient>()));
         if (!appMain(container, {})) return false;
         // Once the window is on screen, the user closes it; a guard ends a run that hangs.
         auto* closer = new QTimer(&timers);
         QObject::connect(closer, &QTimer::timeout, [&, closer] {
           if (!window->isVisible()) return;
           shown = true;
           closer->stop();
           window->window()->close();
         });
         closer->start(50);
         QTimer::singleShot(20000, &timers, [] { QCoreApplication::exit(9); });
         return true;
       }});
  EXPECT_TRUE(shown);
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace nolvex
