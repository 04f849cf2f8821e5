/*
 * Runs appMain against fake plug-ins and checks the order in which start-up reaches them, what it
 * prints and the options it gives the window; two smaller tests cover the plug-in registry and
 * folder creation. The window fake owns a list of step names, and the other fakes append to that
 * same list by reference, so one comparison checks the order across all of them. The cloud and
 * media fakes fail on purpose, to show that start-up reports such failures and goes on.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <QFile>
#include <QStandardPaths>
#include "AppMain.h"
#include "platform/CloudDocuments.h"
#include "platform/DesktopNotifications.h"
#include "platform/GlobalHotkeys.h"
#include "platform/MediaEngine.h"
#include "platform/PlatformCells.h"
#include "platform/TrayIcon.h"
#include "support/AppFixture.h"

namespace nolvex {
namespace {

// Records what start-up asks of the window and calls back when told it is ready.
class FakeWindowManager final : public WindowManager {
 public:
  bool isAvailable() const override { return true; }
  void ensureInitialized() override { calls.push_back("init"); }
  // Keeps the callback instead of running it, so "show" and "focus" stay out of the journal until
  // the test calls onReady, after it has compared the earlier steps.
  void waitUntilReadyToShow(const WindowOptions& o, std::function<void()> ready) override {
    calls.push_back("prepare");
    options = o;
    onReady = std::move(ready);
  }
  void setIcon(const QString&) override {}
  // Takes ownership: the widget is deleted with this fake, or when other content replaces it.
  void setContent(QWidget* c) override {
    calls.push_back("content");
    content.reset(c);
  }
  void show() override { calls.push_back("show"); }
  void focus() override { calls.push_back("focus"); }
  void restore() override {}
  bool isFocused() const override { return false; }
  bool isMinimized() const override { return false; }
  bool isVisible() const override { return false; }
  void destroy() override {}

  // The journal plug-ins hold references to this vector, so the window must live for as long as
  // they may still write to it.
  std::vector<std::string> calls;
  WindowOptions options;
  std::function<void()> onReady;
  std::unique_ptr<QWidget> content;
};

// Plug-ins that write what start-up asks of them into one journal, to check the order.
class JournalNotifications final : public DesktopNotifications {
 public:
  explicit JournalNotifications(std::vector<std::string>& journal) : journal_(journal) {}
  bool isAvailable() const override { return true; }
  bool setup(const QString&) override {
    journal_.push_back("toasts");
    return true;
  }
  void show(const DesktopNotification&) override {}
  void setHandlers(std::function<void(const QString&)>,
                   std::function<void(const QString&)>) override {}
  void setClosedHandler(std::function<void(const QString&)>) override {}

 private:
  std::vector<std::string>& journal_;
};

class JournalHotkeys final : public GlobalHotkeys {
 public:
  explicit JournalHotkeys(std::vector<std::string>& journal) : journal_(journal) {}
  bool isAvailable() const override { return true; }
  bool registerHotkey(const QKeySequence&, std::function<void()>) override { return true; }
  // The "hotkeys" entry comes from this call, not from registerHotkey, which leaves no trace in
  // the journal.
  void unregisterAll() override { journal_.push_back("hotkeys"); }

 private:
  std::vector<std::string>& journal_;
};

class JournalCloud final : public CloudDocuments {
 public:
  explicit JournalCloud(std::vector<std::string>& journal) : journal_(journal) {}
  bool isAvailable() const override { return true; }
  // Writes the timeout into the entry, so the expected "cloud 20000" checks the value as well as
  // the position. The failure is delivered before start() returns, so its "offline" can be found
  // in the output captured around appMain.
  void start(int timeoutMs, std::function<void(const Status&)> done) override {
    journal_.push_back("cloud " + std::to_string(timeoutMs));
    done(Status::failure(QStringLiteral("offline")));
  }
  void watchDocument(const QString&, std::function<void(const Result<Json>&)>) override {}

 private:
  std::vector<std::string>& journal_;
};

class JournalMediaEngine final : public MediaEngine {
 public:
  explicit JournalMediaEngine(std::vector<std::string>& journal) : journal_(journal) {}
  bool isAvailable() const override { return true; }
  Status initialize() override {
    journal_.push_back("media");
    return Status::failure(QStringLiteral("no engine here"));
  }

 private:
  std::vector<std::string>& journal_;
};

class AppMainTest : public testing::AppFixture {};

// One start-up per process: the steps, in order, as the plug-ins saw them.
TEST_F(AppMainTest, RunsTheStepsInOrderAndShowsTheWindowOnlyWhenReady) {
  auto window = std::make_shared<FakeWindowManager>();
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(WindowManager::kChannel), window);
  registry->registerPlugin(QString::fromLatin1(DesktopNotifications::kChannel),
                           std::make_shared<JournalNotifications>(window->calls));
  registry->registerPlugin(QString::fromLatin1(GlobalHotkeys::kChannel),
                           std::make_shared<JournalHotkeys>(window->calls));
  registry->registerPlugin(QString::fromLatin1(CloudDocuments::kChannel),
                           std::make_shared<JournalCloud>(window->calls));
  registry->registerPlugin(QString::fromLatin1(MediaEngine::kChannel),
                           std::make_shared<JournalMediaEngine>(window->calls));
  // Has to come before appMain, so that start-up finds these fakes in the registry it reads.
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));

  ::testing::internal::CaptureStderr();
  appMain(container());
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // The whole list is compared, so a repeated or extra step fails too. It holds no "show", because
  // the ready callback has not run yet.
  EXPECT_EQ(window->calls, (std::vector<std::string>{"media", "init", "prepare", "toasts",
                                                     "hotkeys", "cloud 20000", "content"}));
  EXPECT_NE(printed.find("Nolvex: no backend — offline"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Nolvex: no media playback — no engine here"), std::string::npos)
      << printed;
  EXPECT_EQ(printed.find("no folder"), std::string::npos) << printed;
  EXPECT_EQ(window->options.size, QSize(1360, 860));
  EXPECT_EQ(window->options.minimumSize, QSize(920, 640));
  EXPECT_TRUE(window->options.center);
  // rgba() packs alpha, red, green and blue from the top byte down: FF is fully opaque, and each
  // colour channel is 2.
  EXPECT_EQ(window->options.backgroundColor.rgba(), 0xFF020202u);
  EXPECT_EQ(window->options.title, QStringLiteral("Nolvex"));
  EXPECT_EQ(window->options.titleBarStyle, TitleBarStyle::Normal);
  ASSERT_TRUE(window->content);

  // Plays the part of the window system reporting ready. The two newest entries must then be
  // "show" followed by "focus", in that order.
  window->onReady();
  EXPECT_EQ(window->calls.back(), "focus");
  EXPECT_EQ(window->calls[window->calls.size() - 2], "show");
}

TEST(PlatformRegistryTest, KeepsOrderAndFallsBackToUnavailable) {
  PlatformRegistry registry;
  registry.registerPlugin(QStringLiteral("b"), std::make_shared<WindowManager::Unavailable>());
  registry.registerPlugin(QString::fromLatin1(WindowManager::kChannel),
                          std::make_shared<FakeWindowManager>());
  // Registering "b" a second time must neither list it twice nor move it behind the window
  // channel.
  registry.registerPlugin(QStringLiteral("b"), std::make_shared<WindowManager::Unavailable>());
  EXPECT_EQ(registry.channels(),
            (QStringList{QStringLiteral("b"), QString::fromLatin1(WindowManager::kChannel)}));
  EXPECT_TRUE(registry.get<WindowManager>()->isAvailable());
  auto tray = registry.get<TrayIcon>();
  ASSERT_TRUE(tray);
  EXPECT_FALSE(tray->isAvailable());
}

TEST(AppFoldersTest, SupportFolderEndsInProEditionNameAndIsPrivate) {
  StandardAppFolders folders;
  auto standardPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  EXPECT_TRUE(standardPath.endsWith(QStringLiteral("/Nolvex Pro"))) << standardPath.toStdString();

  QTemporaryDir dir;
  // Neither "a" nor "b" exists in the new temporary folder, so the missing parent has to be
  // created as well.
  auto created = ensurePrivateFolder(dir.path() + QStringLiteral("/a/b"));
  ASSERT_TRUE(created.ok());
  // Qt keeps the group permissions in the bits 0x0070 and those of others in 0x0007. A folder open
  // to its owner alone may read as 0x7700, which leaves 0 under this mask.
  EXPECT_EQ(QFile::permissions(created.value()) & 0x0077, 0);
}

}  // namespace
}  // namespace nolvex
