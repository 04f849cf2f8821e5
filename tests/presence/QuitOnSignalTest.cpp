/*
 * Checks that the ways to end the planner write held typing first and leave the endpoint file in
 * place. The window, and the text field added by the fixture, record into one list of steps, so
 * comparing that list proves the order. The two signal tests share a helper that joins a signal
 * watcher to the app's quit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <csignal>

#include "data/DatabaseProvider.h"
#include "mcp/McpCells.h"
#include "platform/TerminationSignals.h"
#include "presence/FakePlatform.h"
#include "presence/HoldingField.h"
#include "screens/AppQuit.h"
#include "screens/TarpinApp.h"

namespace nolvex {
namespace {

using testing::HoldingField;

class QuitOnSignalTest : public testing::PresenceFixture {
 protected:
  QString endpointFile() const { return supportFolder() + QStringLiteral("/mcp_endpoint.json"); }

  // The root view with a field holding typing and the tool server running.
  void startPlanner() {
    root_ = std::make_unique<TarpinApp>(container());
    root_->resize(1200, 800);
    root_->show();
    testing::drainEvents();
    // The root view owns the field, so it goes when the view does.
    auto* field = new HoldingField(window->steps, root_.get());
    field->show();
    QApplication::setActiveWindow(root_.get());
    field->setFocus();
    testing::drainEvents();
    ASSERT_TRUE(field->hasFocus());
    ASSERT_TRUE(container().read(mcpControllerProvider).enable().ok());
    ASSERT_TRUE(QFile::exists(endpointFile()));
  }

  void quitsOn(int signalNumber) {
    // Steps recorded while the view was starting are dropped, so the later comparison sees those
    // of the quit alone.
    window->steps.clear();
    // The watcher has to exist before the signal is raised: by default SIGTERM and SIGINT end the
    // process, and the test run with it.
    TerminationSignals watcher;
    ASSERT_TRUE(watcher.isWatching());
    QObject::connect(&watcher, &TerminationSignals::requested, [this] { quitApp(container()); });
    ASSERT_EQ(std::raise(signalNumber), 0);
    testing::drainEvents();
    EXPECT_EQ(window->steps, (QStringList{"written", "destroy"}));
    EXPECT_TRUE(QFile::exists(endpointFile()));
    EXPECT_FALSE(container().read(mcpControllerProvider).state().running);
    EXPECT_TRUE(container().read(databaseProvider)->isClosed());
  }

  std::unique_ptr<TarpinApp> root_;
};

// The endpoint file stays for the next start, which serves on with the same key.
TEST_F(QuitOnSignalTest, TheTraysQuitWritesEditsStopsTheServerAndKeepsTheEndpointFile) {
  startPlanner();
  tray->onMenuItem(QStringLiteral("quit"));
  EXPECT_EQ(window->steps, (QStringList{"written", "destroy"}));
  EXPECT_TRUE(QFile::exists(endpointFile()));
  EXPECT_FALSE(container().read(mcpControllerProvider).state().running);
}

TEST_F(QuitOnSignalTest, ClosingTheWindowAlsoWritesEditsAndKeepsTheEndpointFile) {
  startPlanner();
  root_->close();
  // Closing records no destroy step, unlike the tray's quit above.
  EXPECT_EQ(window->steps, QStringList{"written"});
  EXPECT_TRUE(QFile::exists(endpointFile()));
}

TEST_F(QuitOnSignalTest, SigtermQuitsAsTheTraysQuitDoesAndClosesTheDatabase) {
  startPlanner();
  quitsOn(SIGTERM);
}

TEST_F(QuitOnSignalTest, SigintQuitsAsTheTraysQuitDoesAndClosesTheDatabase) {
  startPlanner();
  quitsOn(SIGINT);
}

}  // namespace
}  // namespace nolvex
