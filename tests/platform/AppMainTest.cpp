#include <gtest/gtest.h>

#include <QWidget>

#include "AppMain.h"
#include "platform/PlatformCells.h"
#include "platform/TrayIcon.h"
#include <QStandardPaths>
#include <QFile>
#include "support/AppFixture.h"

namespace nolvex {
namespace {

// Records what start-up asks of the window and calls back when told it is ready.
class FakeWindowManager final : public WindowManager {
 public:
  bool isAvailable() const override { return true; }
  void ensureInitialized() override { calls.push_back("init"); }
  void waitUntilReadyToShow(const WindowOptions& o, std::function<void()> ready) override {
    calls.push_back("prepare");
    options = o;
    onReady = std::move(ready);
  }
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

  std::vector<std::string> calls;
  WindowOptions options;
  std::function<void()> onReady;
  std::unique_ptr<QWidget> content;
};

class AppMainTest : public testing::AppFixture {};

TEST_F(AppMainTest, PreparesTheWindowAndShowsItOnlyWhenReady) {
  auto window = std::make_shared<FakeWindowManager>();
  auto registry = std::make_shared<PlatformRegistry>();
  registry->registerPlugin(QString::fromLatin1(WindowManager::kChannel), window);
  container().overrideWith(platformRegistryProvider,
                           std::shared_ptr<const PlatformRegistry>(registry));

  appMain(container());
  EXPECT_EQ(window->calls, (std::vector<std::string>{"init", "prepare", "content"}));
  EXPECT_EQ(window->options.size, QSize(1360, 860));
  EXPECT_EQ(window->options.minimumSize, QSize(920, 640));
  EXPECT_TRUE(window->options.center);
  EXPECT_EQ(window->options.backgroundColor.rgba(), 0xFF020202u);
  EXPECT_EQ(window->options.title, QStringLiteral("Nolvex"));
  EXPECT_EQ(window->options.titleBarStyle, TitleBarStyle::Normal);
  ASSERT_TRUE(window->content);

  window->onReady();
  EXPECT_EQ(window->calls.back(), "focus");
  EXPECT_EQ(window->calls[window->calls.size() - 2], "show");
}

TEST(PlatformRegistryTest, KeepsOrderAndFallsBackToUnavailable) {
  PlatformRegistry registry;
  registry.registerPlugin(QStringLiteral("b"), std::make_shared<WindowManager::Unavailable>());
  registry.registerPlugin(QString::fromLatin1(WindowManager::kChannel),
                          std::make_shared<FakeWindowManager>());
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
  auto created = ensurePrivateFolder(dir.path() + QStringLiteral("/a/b"));
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(QFile::permissions(created.value()) & 0x0077, 0);
}

}  // namespace
}  // namespace nolvex
